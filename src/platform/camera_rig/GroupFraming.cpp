// Framing distance from the tangent lines of the sphere through the eye.
#include "platform/camera_rig/GroupFraming.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine {
namespace {

// The distance at which a sphere, `shift` off the view axis, touches the edge whose half-view
// tangent is `edge`: the edge line y = edge * z lies exactly `radius` from the centre.
float TouchingDistance(float radius, float shift, float edge) {
    return (radius * std::sqrt(1.0f + edge * edge) + shift) / edge;
}

}  // namespace

float GroupFraming::Distance(float radius, float verticalOffset, float fieldOfView, float aspect, float fraction) {
    if (radius <= 0.0f || fraction <= 0.0f) return 0.0f;
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);  // tangent of the half view
    const float halfWidth = halfHeight * aspect;
    const float framed = TouchingDistance(radius, 0.0f, fraction * std::min(halfHeight, halfWidth));
    if (fraction > 1.0f) return framed;  // asked to overflow the screen
    return std::max(framed, TouchingDistance(radius, std::abs(verticalOffset), halfHeight));
}

}  // namespace engine
