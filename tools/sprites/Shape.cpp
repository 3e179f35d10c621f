// A 2-D shape as a signed distance in pixels (negative inside), in image space with y down.
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

namespace sprites {

namespace {

// Works in squared distance so that the contour loop needs one square root per point, not one per
// segment.
float SegmentDistance2(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The clamp keeps the nearest point between a and b. When a equals b, as with a repeated
    // contour point, t is 0 and the distance is to that point.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 off = p - (a + ab * t);
    return glm::dot(off, off);
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) { return std::sqrt(SegmentDistance2(p, a, b)); }

struct Segment {
    glm::vec2 a;
    glm::vec2 b;
};

}  // namespace

Shape Shape::Circle(glm::vec2 centre, float radius) {
    return Shape([=](glm::vec2 p) { return glm::length(p - centre) - radius; });
}

Shape Shape::RoundedRect(glm::vec2 centre, glm::vec2 halfSize, float radius) {
    // A radius above half the shorter side would put the corner centres past the middle, so it is
    // capped there.
    radius = std::min({radius, halfSize.x, halfSize.y});
    return Shape([=](glm::vec2 p) {
        // Symmetry folds p into one quadrant, and q is its offset from that corner's arc centre.
        // For half size (40, 20) and radius 10, a point 41 px right of the centre gives q = (11,
        // -10), so the distance is 11 + 0 - 10 = 1 px outside.
        const glm::vec2 q = glm::abs(p - centre) - halfSize + radius;
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    });
}

Shape Shape::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return Shape([=](glm::vec2 p) { return SegmentDistance(p, a, b) - radius; });
}

Shape Shape::Contours(std::vector<Contour> contours) {
    // Each contour with its bounds: a point skips the segments of a contour whose box is farther
    // than the nearest edge so far, and the crossings of one its ray cannot meet.
    struct Group {
        // The box starts inside out, so the first point sets both corners.
        glm::vec2 min{1e30f}, max{-1e30f};
        std::vector<Segment> segments;
    };
    auto groups = std::make_shared<std::vector<Group>>();
    for (const Contour& c : contours) {
        Group g;
        for (size_t i = 0; i < c.size(); ++i) {
            // The modulo joins the last point back to the first, closing the contour.
            g.segments.push_back({c[i], c[(i + 1) % c.size()]});
            g.min = glm::min(g.min, c[i]);
            g.max = glm::max(g.max, c[i]);
        }
        if (!g.segments.empty()) groups->push_back(std::move(g));
    }
    // Copies of the shape share one segment list through the pointer, and nothing changes it after
    // this. With no groups at all, nearest2 stays at 1e30 and each point counts as far outside.
    return Shape([groups](glm::vec2 p) {
        float nearest2 = 1e30f;
        int winding = 0;
        for (const Group& g : *groups) {
            // The offset from p to the box, zero on an axis where p lies within it. No segment can
            // be closer than its box.
            const glm::vec2 out = glm::max(glm::max(g.min - p, p - g.max), glm::vec2(0.0f));
            const bool nearer = glm::dot(out, out) < nearest2;
            // There is no lower limit on x, because a ray that starts left of the box still runs
            // through it. A group too far away to set the distance must still be counted here, or
            // the winding would be wrong.
            const bool crossed = p.y >= g.min.y && p.y <= g.max.y && p.x < g.max.x;
            if (!nearer && !crossed) continue;
            for (const Segment& s : g.segments) {
                if (nearer) nearest2 = std::min(nearest2, SegmentDistance2(p, s.a, s.b));
                // Crossings of the ray from p towards +x, signed by direction.
                if (crossed && (s.a.y <= p.y) != (s.b.y <= p.y)) {
                    // The ends lie on different sides of the ray, so the division is never by
                    // zero. Testing with <= on both ends counts a vertex exactly at p.y once where
                    // the outline passes through it, not twice.
                    const float x = s.a.x + (p.y - s.a.y) / (s.b.y - s.a.y) * (s.b.x - s.a.x);
                    if (x > p.x) winding += s.b.y > s.a.y ? 1 : -1;
                }
            }
        }
        const float nearest = std::sqrt(nearest2);
        return winding != 0 ? -nearest : nearest;
    });
}

Shape Shape::Star(glm::vec2 centre, float outerRadius, float innerRadius, int tips, float roundness) {
    Contour points;
    const float pi = 3.14159265358979f;
    for (int i = 0; i < tips * 2; ++i) {
        // Starts at -90 degrees, which is straight up with y down, and alternates tip and notch;
        // five tips make steps of 36 degrees.
        const float angle = -pi / 2 + pi * static_cast<float>(i) / static_cast<float>(tips);
        // The tips are drawn short by roundness because Grown pushes them back out to outerRadius
        // with a round end.
        const float r = (i % 2 == 0 ? outerRadius : innerRadius) - roundness;
        points.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return Polygon(std::move(points)).Grown(roundness);
}

Shape Shape::operator|(const Shape& other) const {
    // Exact outside, but where the shapes overlap the depth can come out too small. Midway between
    // the centres of two circles of radius 10 set 10 px apart it is -5, though the joint edge is
    // 8.66 px away.
    return Shape([a = *this, b = other](glm::vec2 p) { return std::min(a(p), b(p)); });
}

Shape Shape::operator-(const Shape& other) const {
    // Negating b turns it inside out, so the maximum is negative only inside this shape and
    // outside the other.
    return Shape([a = *this, b = other](glm::vec2 p) { return std::max(a(p), -b(p)); });
}

Shape Shape::Grown(float px) const {
    return Shape([a = *this, px](glm::vec2 p) { return a(p) - px; });
}

Shape Shape::Stroke(float width) const {
    // The absolute value measures from the edge on both sides, so a width of 6 covers 3 px inwards
    // and 3 px outwards.
    return Shape([a = *this, half = width * 0.5f](glm::vec2 p) { return std::abs(a(p)) - half; });
}

Shape Shape::Softened(float px) const {
    // Dividing the distance by px stretches the fade, and the floor of 1 rules out a zero divisor
    // and an edge sharper than normal. The result is no longer in pixels, so Grown and Stroke
    // belong before this call.
    return Shape([a = *this, scale = 1.0f / std::max(px, 1.0f)](glm::vec2 p) { return a(p) * scale; });
}

}  // namespace sprites
