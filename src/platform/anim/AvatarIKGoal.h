// The four limb ends inverse kinematics can place, and the three bones of each limb.
#pragma once

#include "platform/anim/HumanBone.h"

namespace engine {

// Ties each limb end to the chain of three bones, upper to end, that places it; the enumerators'
// values double as indices into per-goal arrays.
enum class AvatarIKGoal : int { LeftHand, RightHand, LeftFoot, RightFoot };
// Must match the number of enumerators above, because Animator sizes goals_ by it and indexes with
// the enumerator's value.
inline constexpr int kAvatarIKGoalCount = 4;

struct IKLimb {
    HumanBone upper, lower, end;
};

constexpr IKLimb LimbOf(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftHand: return {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand};
        case AvatarIKGoal::RightHand: return {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand};
        case AvatarIKGoal::LeftFoot: return {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot};
        case AvatarIKGoal::RightFoot: return {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot};
    }
    // Reached just for a value cast from outside the enum, which gets the left arm.
    return {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand};
}

}  // namespace engine
