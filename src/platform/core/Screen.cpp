// Screen size and safe area storage.
#include "platform/core/Screen.h"

#include <optional>
#include <utility>

namespace engine {
namespace {
// Holds the screen size, an optional safe area and a resize handler as shared state behind static
// calls. SetResolution only forwards its request; the stored size changes through SetSize.
int g_width = 630, g_height = 1120;
std::optional<ScreenArea> g_safeArea;
Screen::ResolutionHandler g_resolution;
}  // namespace
int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int w, int h) {
    g_width = w;
    g_height = h;
}
ScreenArea Screen::safeArea() {
    // The fallback is built at each call, so it follows SetSize; an area that was set does not.
    return g_safeArea ? *g_safeArea : ScreenArea{0.0f, 0.0f, static_cast<float>(g_width), static_cast<float>(g_height)};
}
void Screen::SetSafeArea(const ScreenArea& area) { g_safeArea = area; }
void Screen::ClearSafeArea() { g_safeArea.reset(); }
void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (g_resolution) g_resolution(width, height, fullScreen);
}
void Screen::SetResolutionHandler(ResolutionHandler handler) { g_resolution = std::move(handler); }
}  // namespace engine
