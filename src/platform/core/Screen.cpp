// Screen size and safe area storage.
#include "platform/core/Screen.h"

#include <optional>

namespace engine {
namespace {
// Keeps the screen size and an optional safe area. With none set, safeArea() is built from the
// current size on each call; one that is set stays as given when SetSize changes the size.
int g_width = 630, g_height = 1120;
std::optional<ScreenArea> g_safeArea;
}  // namespace
int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int w, int h) {
    g_width = w;
    g_height = h;
}
ScreenArea Screen::safeArea() {
    return g_safeArea ? *g_safeArea : ScreenArea{0.0f, 0.0f, static_cast<float>(g_width), static_cast<float>(g_height)};
}
void Screen::SetSafeArea(const ScreenArea& area) { g_safeArea = area; }
void Screen::ClearSafeArea() { g_safeArea.reset(); }
}  // namespace engine
