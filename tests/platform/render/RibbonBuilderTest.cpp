// Ribbon vertices: widths, facing, gradient along the length and round caps.
#include "platform/render/RibbonBuilder.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// Feeds point lists, widths, an optional gradient and a cap count to BuildRibbon and checks the
// vertices and indices it appends. The Ribbon helper packs the inputs, each test gives its own
// camera position, and a fresh ColorGeometry takes the result. The checks rely on a fixed layout:
// two strip vertices per distinct point in point order, then for each end a cap centre followed by
// its arc vertices. The tolerance below absorbs float rounding in positions and widths.
constexpr float kEps = 1e-4f;

// With the default of zero caps the ends stay flat, so a test that passes no count sees strip
// vertices only.
RibbonDraw Ribbon(const std::vector<glm::vec3>& points, float startWidth, float endWidth, const Gradient* gradient,
                  int caps = 0) {
    RibbonDraw ribbon;
    ribbon.points = points;
    ribbon.startWidth = startWidth;
    ribbon.endWidth = endWidth;
    ribbon.gradient = gradient;
    ribbon.capVertices = caps;
    return ribbon;
}

TEST(RibbonBuilderTest, StripSpansTheWidthAcrossTheViewAtEachPoint) {
    const std::vector<glm::vec3> points{{-1, 0, 0}, {1, 0, 0}};
    struct View {
        glm::vec3 camera;
        glm::vec3 across;  // the axis the strip must spread along
    };
    // The ribbon runs along x, so it must spread at right angles to both x and the view: seen from
    // +z that is y, seen from +y it is z.
    for (const View& view : {View{{0, 0, 10}, {0, 1, 0}}, View{{0, 10, 0}, {0, 0, 1}}}) {
        SCOPED_TRACE(view.camera.y);
        ColorGeometry out;
        ASSERT_TRUE(BuildRibbon(Ribbon(points, 0.4f, 0.1f, nullptr), view.camera, out));
        ASSERT_EQ(out.vertices.size(), 4u);
        ASSERT_EQ(out.indices.size(), 6u);
        // Half the width at each end, twice per point: 0.4 / 2 = 0.2 and 0.1 / 2 = 0.05.
        const float halfWidths[] = {0.2f, 0.2f, 0.05f, 0.05f};
        for (size_t i = 0; i < 4; ++i) {
            // Vertices 0 and 1 belong to point 0, vertices 2 and 3 to point 1, hence i / 2.
            const glm::vec3 offset = out.vertices[i].position - points[i / 2];
            EXPECT_NEAR(glm::length(offset), halfWidths[i], kEps) << "vertex " << i;
            // If the projection is as long as the offset itself, the whole offset lies on that
            // axis; abs leaves the side open.
            EXPECT_NEAR(std::abs(glm::dot(offset, view.across)), halfWidths[i], kEps) << "vertex " << i;
        }
        // The two vertices of a point sit on opposite sides.
        EXPECT_LT(glm::dot(out.vertices[0].position - points[0], out.vertices[1].position - points[0]), 0.0f);
    }
}

TEST(RibbonBuilderTest, GradientAndWidthFollowTheLengthNotThePointCount) {
    // The middle point is a quarter of the way along.
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    const Gradient gradient = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 0});
    ColorGeometry out;
    ASSERT_TRUE(BuildRibbon(Ribbon(points, 1.0f, 0.2f, &gradient), {2, 0, 10}, out));
    ASSERT_EQ(out.vertices.size(), 6u);
    // At a quarter of the way red is 0.75 * 255 = 191.25, stored as 191, and blue is 63.75, stored
    // as 64, so channels are rounded. Going by point index would put the middle point at a half.
    const std::array<std::uint8_t, 4> expected[] = {{255, 0, 0, 255}, {191, 0, 64, 191}, {0, 0, 255, 0}};
    // The middle width is 1.0 + 0.25 * (0.2 - 1.0) = 0.8.
    const float widths[] = {1.0f, 0.8f, 0.2f};
    const float u[] = {0.0f, 0.25f, 1.0f};
    for (size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const ColorVertex& left = out.vertices[2 * p];
        const ColorVertex& right = out.vertices[2 * p + 1];
        EXPECT_EQ(left.color, expected[p]);
        EXPECT_EQ(right.color, expected[p]);
        EXPECT_NEAR(glm::distance(left.position, right.position), widths[p], kEps);
        EXPECT_NEAR(left.uv.x, u[p], kEps);
        EXPECT_NEAR(left.uv.y, 0.0f, kEps);
        EXPECT_NEAR(right.uv.y, 1.0f, kEps);
    }
    EXPECT_EQ(out.indices.size(), 12u);
}

TEST(RibbonBuilderTest, RoundCapsBulgeOutwardFromBothEnds) {
    const std::vector<glm::vec3> points{{-1, 0, 0}, {1, 0, 0}};
    const int caps = 5;
    ColorGeometry out;
    ASSERT_TRUE(BuildRibbon(Ribbon(points, 0.5f, 0.5f, nullptr, caps), {0, 0, 10}, out));
    // 4 strip vertices, then per cap a centre and `caps` arc vertices.
    ASSERT_EQ(out.vertices.size(), 4u + 2u * (1u + caps));
    // The strip has 2 triangles and each cap a fan of caps + 1, one more than its arc vertices: 3
    // * (2 + 2 * 6) = 42 indices.
    ASSERT_EQ(out.indices.size(), 3u * (2u + 2u * (caps + 1u)));
    for (int end = 0; end < 2; ++end) {
        const glm::vec3 tip = points[static_cast<size_t>(end)];
        const float outward = end == 0 ? -1.0f : 1.0f;
        // The centres land at 4 and at 4 + 1 + 5 = 10.
        const size_t centre = 4 + static_cast<size_t>(end) * (1 + caps);
        EXPECT_NEAR(glm::distance(out.vertices[centre].position, tip), 0.0f, kEps);
        for (size_t k = centre + 1; k <= centre + caps; ++k) {
            const glm::vec3 offset = out.vertices[k].position - tip;
            EXPECT_NEAR(glm::length(offset), 0.25f, kEps) << "arc vertex " << k;
            // Strictly greater, so no arc vertex may sit on the strip's end edge, where this
            // product is 0.
            EXPECT_GT(offset.x * outward, 0.0f) << "arc vertex " << k << " bulges inwards";
            EXPECT_NEAR(offset.z, 0.0f, kEps);
        }
    }
    // Every cap triangle uses its own centre.
    for (size_t t = 6; t < out.indices.size(); t += 3) {
        const std::uint32_t c = out.indices[t];
        EXPECT_TRUE(c == 4u || c == 4u + 1u + caps) << "triangle " << t / 3;
    }
}

TEST(RibbonBuilderTest, NoLengthAppendsNothing) {
    // No points, a single point, and three points in one place.
    const std::vector<std::vector<glm::vec3>> cases{{}, {{1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}};
    for (const auto& points : cases) {
        ColorGeometry out;
        EXPECT_FALSE(BuildRibbon(Ribbon(points, 1, 1, nullptr, 4), {0, 0, 10}, out));
        EXPECT_TRUE(out.vertices.empty());
        EXPECT_TRUE(out.indices.empty());
    }
}

TEST(RibbonBuilderTest, RepeatedPointsAreSkipped) {
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    ColorGeometry out;
    ASSERT_TRUE(BuildRibbon(Ribbon(points, 1, 1, nullptr), {0, 0, 10}, out));
    EXPECT_EQ(out.vertices.size(), 4u);
    // A zero-length segment has no direction, and normalising it would put NaN into the positions.
    for (const ColorVertex& v : out.vertices) EXPECT_TRUE(std::isfinite(v.position.y));
}

}  // namespace
}  // namespace engine
