// The screen (window drawable) size in pixels and its safe area, set by the window or the harness.
#pragma once

namespace engine {

struct Screen {
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
