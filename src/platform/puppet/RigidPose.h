// A placement without scale: a position and a rotation, composed like transforms.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace engine {

struct RigidPose {
    Vec3 position{0.0f};  // m
    Quat rotation{1, 0, 0, 0};

    Vec3 operator*(const Vec3& point) const { return position + rotation * point; }
    RigidPose operator*(const RigidPose& inner) const {
        return {position + rotation * inner.position, glm::normalize(rotation * inner.rotation)};
    }
    RigidPose Inverse() const {
        const Quat back = glm::conjugate(rotation);
        return {back * -position, back};
    }

    static RigidPose World(const Transform& t) { return {t.position(), t.rotation()}; }
    // The placement of t in the frame of its ancestor (scales taken as 1).
    static RigidPose Below(const Transform& t, const Transform& ancestor) {
        RigidPose pose;
        for (const Transform* at = &t; at && at != &ancestor; at = at->parent())
            pose = RigidPose{at->localPosition(), at->localRotation()} * pose;
        return pose;
    }
};

}  // namespace engine
