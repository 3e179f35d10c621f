// The bones of the humanoid skeleton, their names and their parents.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Parents come before their children in this order.
enum class HumanBone : int {
    Hips,
    Spine,
    Chest,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};
inline constexpr int kHumanBoneCount = 16;

// The bone's object name: "LeftUpperArm".
const char* HumanBoneName(HumanBone bone);
std::optional<HumanBone> HumanBoneFromName(std::string_view name);
// The bone above in the skeleton; none for Hips.
std::optional<HumanBone> HumanBoneParent(HumanBone bone);

}  // namespace engine
