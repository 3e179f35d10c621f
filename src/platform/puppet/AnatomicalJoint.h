// The angular range of each humanoid joint, for the puppet's muscles.
#pragma once

#include "platform/anim/HumanBone.h"
#include "platform/core/Math.h"

namespace engine {

// A joint frame and its limits, in the character's frame at rest (the T-pose: +y up, front -z,
// left limbs along -x). Limits are right-handed turns of the child's frame about the parent's
// frame axes: x the widest motion, y the middle Euler axis (kept within +-90 degrees: twist), z the
// other swing.
struct AnatomicalJoint {
    Quat axes{1, 0, 0, 0};  // columns: the frame's x, y, z axes
    Vec3 lower{0.0f};       // degrees about x, y, z
    Vec3 upper{0.0f};

    // The joint at the top of a bone (the one to its parent); Hips has none and gets a locked frame.
    static const AnatomicalJoint& Of(HumanBone bone);
};

}  // namespace engine
