// Where a camera is, where it looks and how wide it sees: what virtual cameras compute and brains blend.
#pragma once

#include "platform/core/Math.h"

namespace engine {

struct CameraPose {
    Vec3 position{0.0f};        // world units
    Quat rotation{1, 0, 0, 0};  // world; the camera looks along its +z
    float fieldOfView = 60.0f;  // vertical, degrees

    // a at t = 0, b at t = 1: position and field of view in a straight line, rotation along the shorter arc.
    static CameraPose Interpolate(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace engine
