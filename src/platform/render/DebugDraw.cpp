// The debug line queue.
#include "platform/render/DebugDraw.h"

#include <utility>

namespace engine {
namespace {
// Queues lines only while enabled, until Take hands them over and leaves the queue empty.
std::vector<DebugDraw::Line> g_lines;
bool g_enabled = false;
}  // namespace

void DebugDraw::DrawLine(const Vec3& from, const Vec3& to, const Color& color) {
    if (g_enabled) g_lines.push_back({from, to, color});
}
bool DebugDraw::enabled() { return g_enabled; }
void DebugDraw::SetEnabled(bool on) {
    g_enabled = on;
    // Lines already queued are dropped, so none appear when drawing is switched on again.
    if (!on) g_lines.clear();
}
std::vector<DebugDraw::Line> DebugDraw::Take() { return std::exchange(g_lines, {}); }

}  // namespace engine
