// The developer's debug outlines: a box's edges and the circle drawn from one shared table.
#include <gtest/gtest.h>

#include "platform/render/DebugDraw.h"
#include "player/DebugRenderer.h"

using namespace engine;

TEST(DebugRendererTest, BoxEdgesAndTheSharedCircleTable) {
    DebugDraw::SetEnabled(true);
    DebugRenderer::DrawBoxLine({1, 2, 3}, 0.0f, Color{1, 0, 0, 1});
    auto lines = DebugDraw::Take();
    ASSERT_EQ(lines.size(), 12u);
    for (auto& l : lines) {
        EXPECT_EQ(l.from, Vec3(1, 2, 3));
        EXPECT_EQ(l.to, Vec3(1, 2, 3));
    }
    DebugRenderer::DrawBoxLine({0, 0, 0}, 2.0f, Color{});
    lines = DebugDraw::Take();
    // The front face round from its left top, the back face alike, then front to back: left top,
    // left bottom, right top, right bottom (x: -1 left, y: 1 top, z: -1 front).
    const Vec3 flt(-1, 1, -1), flb(-1, -1, -1), frt(1, 1, -1), frb(1, -1, -1);
    const Vec3 blt(-1, 1, 1), blb(-1, -1, 1), brt(1, 1, 1), brb(1, -1, 1);
    const std::pair<Vec3, Vec3> order[12] = {{flt, flb}, {flb, frb}, {frb, frt}, {frt, flt}, {blt, blb}, {blb, brb},
                                             {brb, brt}, {brt, blt}, {flt, blt}, {flb, blb}, {frt, brt}, {frb, brb}};
    ASSERT_EQ(lines.size(), 12u);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(lines[k].from, order[k].first) << "line " << k + 1;
        EXPECT_EQ(lines[k].to, order[k].second) << "line " << k + 1;
    }

    DebugRenderer::DrawCircleLine({0, 5, 0}, 2.0f, Color{});
    ASSERT_TRUE(DebugRenderer::m_CircleEdge.has_value());
    const auto table = *DebugRenderer::m_CircleEdge;
    DebugRenderer::DrawCircleLine({9, 9, 9}, 0.5f, Color{});
    EXPECT_EQ(*DebugRenderer::m_CircleEdge, table);
    lines = DebugDraw::Take();
    ASSERT_EQ(lines.size(), 64u);
    for (int k = 0; k < 32; ++k) EXPECT_NEAR(lines[k].from.y, 5.0f, 1e-6f);  // horizontal
    EXPECT_NEAR(glm::distance(lines[0].from, Vec3(2, 5, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(lines[31].to, lines[0].from);  // closed
    DebugDraw::SetEnabled(false);
}
