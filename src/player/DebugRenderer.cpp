// A cube's corners and a circle's points, drawn with the engine's debug shapes.
#include "player/DebugRenderer.h"

#include <cmath>

#include "platform/render/DebugShapes.h"

namespace DebugShapes = engine::DebugShapes;
using engine::Vec3;

// Draws wire outlines of a cube and a level circle through the engine's debug shapes. The unit
// circle is computed on the first circle drawn and kept here, so later circles only scale and move
// it.
std::optional<std::array<engine::Vec2, DebugRenderer::CIRCLE_CNT>> DebugRenderer::m_CircleEdge;

void DebugRenderer::DrawBoxLine(Vec3 p, float size, engine::Color c) {
    // size is the full edge: a size of 2 puts the corners 1 unit from p on each axis.
    const float h = size * 0.5f;
    const Box b{{p.x - h, p.y + h, p.z - h}, {p.x - h, p.y - h, p.z - h}, {p.x + h, p.y + h, p.z - h}, {p.x + h, p.y - h, p.z - h},
                {p.x - h, p.y + h, p.z + h}, {p.x - h, p.y - h, p.z + h}, {p.x + h, p.y + h, p.z + h}, {p.x + h, p.y - h, p.z + h}};
    DebugShapes::BoxEdges({b.f_left_bottom, b.f_right_bottom, b.f_left_top, b.f_right_top, b.b_left_bottom, b.b_right_bottom, b.b_left_top,
                           b.b_right_top},
                          c);
}

void DebugRenderer::DrawCircleLine(Vec3 centre, float radius, engine::Color c) {
    if (!m_CircleEdge) {
        m_CircleEdge.emplace();
        for (int i = 0; i < CIRCLE_CNT; ++i) {
            // Each step is 1/32 of a turn, so i = 8 is a quarter turn and gives about (0, 1).
            const float a = static_cast<float>(i) * 0.03125f * 6.2831855f;
            (*m_CircleEdge)[i] = {std::cos(a), std::sin(a)};
        }
    }
    // (x, y, 0) turned 90 degrees about x lies in the horizontal plane: (x, 0, y).
    std::array<Vec3, CIRCLE_CNT> points;
    for (int k = 0; k < CIRCLE_CNT; ++k) points[k] = centre + Vec3((*m_CircleEdge)[k].x, 0.0f, (*m_CircleEdge)[k].y) * radius;
    DebugShapes::Ring(points, c);
}
