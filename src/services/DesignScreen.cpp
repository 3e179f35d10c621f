// The design screen's fit inside the real one.
#include "services/DesignScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"

namespace {
// Maps real screen pixels to a fixed design size, using one scale for both axes and equal margins
// on opposite sides.
engine::Vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}
}  // namespace

float DesignScreen::Scale() {
    const engine::Vec2 size = ScreenSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
    return std::min(size.x / kWidth, size.y / kHeight);
}

engine::Vec2 DesignScreen::FromScreen(engine::Vec2 pixels) {
    const float scale = Scale();
    // On 1260 x 2400 the scale is 2 and the margin (0, 80), so pixel (630, 1200) becomes (315,
    // 560).
    const engine::Vec2 margin = (ScreenSize() - engine::Vec2(kWidth, kHeight) * scale) * 0.5f;
    const engine::Vec2 design = (pixels - margin) / scale;
    return {std::round(design.x * 100.0f) / 100.0f, std::round(design.y * 100.0f) / 100.0f};
}
