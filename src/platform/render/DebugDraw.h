// Debug lines: world segments queued during a frame and drawn over it when the debug view is on.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct DebugDraw {
    struct Line {
        Vec3 from, to;
        Color color;
    };
    static void DrawLine(const Vec3& from, const Vec3& to, const Color& color);
    static bool enabled();  // off by default; the debug view switches it on
    static void SetEnabled(bool on);
    // The lines of the frame, then cleared (the renderer calls this once per frame).
    static std::vector<Line> Take();
};

}  // namespace engine
