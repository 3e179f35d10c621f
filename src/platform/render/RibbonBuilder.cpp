// Ribbon vertex generation: two vertices per point across the view, a fan per round cap.
#include "platform/render/RibbonBuilder.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Turns a polyline into camera-facing triangles appended to a ColorGeometry. BuildRibbon drops
// points that nearly coincide, measures the distance along the rest, gives each a tangent and a
// sideways direction, then emits two vertices per point joined by quads. AddCap closes an end with
// a fan that reuses the strip's edge vertices, so the strip has to be written first. The length
// check comes before the first append, which is why a false return leaves the output untouched.
constexpr float kMinSegment = 1e-5f;  // world units; shorter steps are dropped

// Expects a unit vector. When |x| is 0.9 or more, |y| is at most about 0.44, so the y axis is far
// from parallel and the cross product cannot vanish.
glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    const glm::vec3 axis = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, axis));
}

struct RibbonPoint {
    glm::vec3 position;
    glm::vec3 tangent;  // unit, along the line
    glm::vec3 side;     // unit, across the line and facing the camera
    float halfWidth;
    float t;  // 0..1 along the length
    glm::vec4 color;
};

// Fan from the centre through a half circle from the right edge, around `outward`, to the left edge.
void AddCap(const RibbonPoint& p, const glm::vec3& outward, std::uint32_t left, std::uint32_t right, int vertices,
            ColorGeometry& out) {
    const std::uint32_t centre = out.NextVertex();
    out.AddVertex(p.position, {p.t, 0.5f}, p.color);
    std::uint32_t previous = right;
    for (int k = 1; k <= vertices; ++k) {
        // The angles 0 and 180 degrees are left out because the strip's edge vertices already sit
        // there: 3 vertices give 45, 90 and 135.
        const float angle = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(vertices + 1);
        const float c = std::cos(angle), s = std::sin(angle);
        const std::uint32_t index = out.NextVertex();
        out.AddVertex(p.position + (p.side * c + outward * s) * p.halfWidth, {p.t, 0.5f + 0.5f * c}, p.color);
        out.AddTriangle(centre, previous, index);
        previous = index;
    }
    out.AddTriangle(centre, previous, left);
}

}  // namespace

bool BuildRibbon(const RibbonDraw& ribbon, const glm::vec3& cameraPosition, ColorGeometry& out) {
    std::vector<glm::vec3> points;
    points.reserve(ribbon.points.size());
    // Compares with the last point kept, not the previous input, so many tiny steps still yield a
    // point once they add up.
    for (const glm::vec3& p : ribbon.points)
        if (points.empty() || glm::distance(p, points.back()) > kMinSegment) points.push_back(p);
    if (points.size() < 2) return false;

    const size_t n = points.size();
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::distance(points[i], points[i - 1]);
    const float length = along.back();

    std::vector<RibbonPoint> strip(n);
    glm::vec3 lastSide(0.0f);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 in = i > 0 ? glm::normalize(points[i] - points[i - 1]) : glm::vec3(0.0f);
        const glm::vec3 next = i + 1 < n ? glm::normalize(points[i + 1] - points[i]) : glm::vec3(0.0f);
        const glm::vec3 sum = in + next;
        // Inner points average both directions; at the ends one is zero and the other decides.
        // Where the line doubles back the two cancel, and the incoming direction is used.
        const glm::vec3 tangent = glm::length(sum) > 1e-4f ? glm::normalize(sum) : (i > 0 ? in : next);
        glm::vec3 side = glm::cross(tangent, cameraPosition - points[i]);
        // A line pointing straight at the camera has no sideways direction, so the previous one is
        // carried on.
        if (glm::length(side) > 1e-6f) side = glm::normalize(side);
        else side = i > 0 ? lastSide : AnyPerpendicular(tangent);
        lastSide = side;
        const float t = along[i] / length;
        const float halfWidth = 0.5f * glm::mix(ribbon.startWidth, ribbon.endWidth, t);
        const glm::vec4 color = ribbon.gradient != nullptr ? ribbon.gradient->Evaluate(t) : glm::vec4(1.0f);
        strip[i] = {points[i], tangent, side, halfWidth, t, color};
    }

    const std::uint32_t first = out.NextVertex();
    for (const RibbonPoint& p : strip) {
        out.AddVertex(p.position - p.side * p.halfWidth, {p.t, 0.0f}, p.color);
        out.AddVertex(p.position + p.side * p.halfWidth, {p.t, 1.0f}, p.color);
    }
    // Three points give vertices 0 to 5 and the triangles 0-1-3, 0-3-2, 2-3-5 and 2-5-4.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t left = first + 2 * i, right = left + 1, nextLeft = left + 2, nextRight = left + 3;
        out.AddTriangle(left, right, nextRight);
        out.AddTriangle(left, nextRight, nextLeft);
    }
    if (ribbon.capVertices > 0) {
        const auto last = static_cast<std::uint32_t>(n - 1);
        AddCap(strip.front(), -strip.front().tangent, first, first + 1, ribbon.capVertices, out);
        AddCap(strip.back(), strip.back().tangent, first + 2 * last, first + 2 * last + 1, ribbon.capVertices, out);
    }
    return true;
}

}  // namespace engine
