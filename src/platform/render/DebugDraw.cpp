// The debug line queue.
#include "platform/render/DebugDraw.h"

#include <utility>

namespace engine {
namespace {
// Segments gather in one static queue while the switch is on, and Take moves them out and leaves
// it empty. Paint has to run before Take, or the painter's lines would wait for the next frame.
std::vector<DebugDraw::Line> g_lines;
bool g_enabled = false;
std::function<void()> g_painter;
}  // namespace

void DebugDraw::DrawLine(const Vec3& from, const Vec3& to, const Color& color) {
    if (g_enabled) g_lines.push_back({from, to, color});
}
bool DebugDraw::enabled() { return g_enabled; }
void DebugDraw::SetEnabled(bool on) {
    g_enabled = on;
    // Lines still queued are dropped, so stale ones don't appear when the view is switched on
    // again.
    if (!on) g_lines.clear();
}
std::vector<DebugDraw::Line> DebugDraw::Take() { return std::exchange(g_lines, {}); }
void DebugDraw::SetPainter(std::function<void()> painter) { g_painter = std::move(painter); }
void DebugDraw::Paint() {
    if (g_enabled && g_painter) g_painter();
}

}  // namespace engine
