// Rings and box edges as debug lines.
#include "platform/render/DebugShapes.h"

#include "platform/render/DebugDraw.h"

namespace engine::DebugShapes {

void Ring(std::span<const Vec3> points, const Color& color) {
    for (size_t k = 0; k < points.size(); ++k) DebugDraw::DrawLine(points[k], points[(k + 1) % points.size()], color);
}

void BoxEdges(const std::array<Vec3, 8>& corner, const Color& color) {
    // Each face's corners in ring order, and the order the edges between the faces follow.
    constexpr std::array<int, 4> face{2, 0, 1, 3};
    constexpr std::array<int, 4> across{2, 0, 3, 1};
    for (int far : {0, 4}) {
        std::array<Vec3, 4> ring;
        for (size_t k = 0; k < face.size(); ++k) ring[k] = corner[face[k] + far];
        Ring(ring, color);
    }
    for (int i : across) DebugDraw::DrawLine(corner[i], corner[i + 4], color);
}

}  // namespace engine::DebugShapes
