// A 2-D shape as a signed distance in pixels (negative inside), in image space with y down.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace sprites {

using Contour = std::vector<glm::vec2>;  // closed: the last point joins the first

class Shape {
public:
    using Distance = std::function<float(glm::vec2)>;
    explicit Shape(Distance distance) : distance_(std::move(distance)) {}

    float operator()(glm::vec2 p) const { return distance_(p); }

    static Shape Circle(glm::vec2 centre, float radius);
    static Shape RoundedRect(glm::vec2 centre, glm::vec2 halfSize, float radius);
    static Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
    // Filled by the non-zero rule, so holes wind the other way (as font outlines do).
    static Shape Contours(std::vector<Contour> contours);
    static Shape Polygon(Contour points) { return Contours({std::move(points)}); }
    // A star with its first tip straight up; corners rounded by roundness px.
    static Shape Star(glm::vec2 centre, float outerRadius, float innerRadius, int tips, float roundness);

    Shape operator|(const Shape& other) const;  // union
    Shape operator-(const Shape& other) const;  // this without other
    Shape Grown(float px) const;                // outwards by px, rounding convex corners; negative shrinks
    Shape Stroke(float width) const;            // a band of width px centred on the edge
    Shape Softened(float px) const;             // edge fades over px instead of one pixel

private:
    Distance distance_;
};

}  // namespace sprites
