// The screen (window drawable) size in pixels and its safe area, set by the window or the harness.
#pragma once

#include <functional>

namespace engine {

// A rectangle in screen pixels, origin bottom-left.
struct ScreenArea {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

struct Screen {
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // The part of the screen clear of notches and rounded corners: the whole screen unless one is set.
    static ScreenArea safeArea();
    static void SetSafeArea(const ScreenArea& area);
    static void ClearSafeArea();

    // Asks the window for a size in points, in or out of full screen; without a window (headless,
    // or a size the run was given) nothing happens.
    static void SetResolution(int width, int height, bool fullScreen);
    using ResolutionHandler = std::function<void(int width, int height, bool fullScreen)>;
    static void SetResolutionHandler(ResolutionHandler handler);
};

}  // namespace engine
