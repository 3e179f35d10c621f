// The twelve edges of a cube and the 32 sides of a circle as debug lines.
#include "player/DebugRenderer.h"

#include <cmath>

#include "platform/render/DebugDraw.h"

using engine::DebugDraw;
using engine::Vec3;

// Turns a centre and a size into line segments, handed one by one to DebugDraw::DrawLine. Cube
// corners are worked out at each call, while circles scale and shift one stored unit circle, empty
// until the first DrawCircleLine call.
std::optional<std::array<engine::Vec2, DebugRenderer::CIRCLE_CNT>> DebugRenderer::m_CircleEdge;

void DebugRenderer::DrawBoxLine(Vec3 p, float size, engine::Color c) {
    const float h = size * 0.5f;
    // The values must follow the order in which Box declares its corners. Size 2 around the origin
    // gives f_left_top = (-1, 1, -1).
    const Box b{{p.x - h, p.y + h, p.z - h}, {p.x - h, p.y - h, p.z - h}, {p.x + h, p.y + h, p.z - h}, {p.x + h, p.y - h, p.z - h},
                {p.x - h, p.y + h, p.z + h}, {p.x - h, p.y - h, p.z + h}, {p.x + h, p.y + h, p.z + h}, {p.x + h, p.y - h, p.z + h}};
    // Four front edges, four back edges, then the four joining them.
    const Vec3* edges[12][2] = {
        {&b.f_left_top, &b.f_left_bottom},  {&b.f_left_bottom, &b.f_right_bottom}, {&b.f_right_bottom, &b.f_right_top},
        {&b.f_right_top, &b.f_left_top},    {&b.b_left_top, &b.b_left_bottom},     {&b.b_left_bottom, &b.b_right_bottom},
        {&b.b_right_bottom, &b.b_right_top}, {&b.b_right_top, &b.b_left_top},      {&b.f_left_top, &b.b_left_top},
        {&b.f_left_bottom, &b.b_left_bottom}, {&b.f_right_top, &b.b_right_top},    {&b.f_right_bottom, &b.b_right_bottom},
    };
    for (auto& e : edges) DebugDraw::DrawLine(*e[0], *e[1], c);
}

void DebugRenderer::DrawCircleLine(Vec3 centre, float radius, engine::Color c) {
    if (!m_CircleEdge) {
        m_CircleEdge.emplace();
        for (int i = 0; i < CIRCLE_CNT; ++i) {
            // 0.03125 is 1/32, so it must change together with CIRCLE_CNT or the circle no longer
            // closes evenly.
            const float a = static_cast<float>(i) * 0.03125f * 6.2831855f;
            (*m_CircleEdge)[i] = {std::cos(a), std::sin(a)};
        }
    }
    // (x, y, 0) turned 90 degrees about x lies in the horizontal plane: (x, 0, y).
    auto point = [&](int k) {
        const engine::Vec2 e = (*m_CircleEdge)[k];
        return centre + Vec3(e.x, 0.0f, e.y) * radius;
    };
    // The modulo joins point 31 back to point 0.
    for (int k = 0; k < CIRCLE_CNT; ++k) DebugDraw::DrawLine(point(k), point((k + 1) % CIRCLE_CNT), c);
}
