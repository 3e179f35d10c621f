// Debug lines: world segments queued during a frame and drawn over it when the debug view is on.
#pragma once

#include <functional>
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
    // What queues the lines of the frame about to be drawn, besides those queued during it.
    static void SetPainter(std::function<void()> painter);
    // Runs the painter while the debug view is on (the renderer calls this before Take).
    static void Paint();
};

}  // namespace engine
