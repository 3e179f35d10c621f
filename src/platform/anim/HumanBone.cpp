// Names and parents of the humanoid bones.
#include "platform/anim/HumanBone.h"

#include <array>

namespace engine {
namespace {
// One constant table, indexed by the HumanBone value, answers the three lookups below: name and
// parent by direct index, bone from name by a linear search.
struct BoneInfo {
    const char* name;
    int parent;  // -1 for the top bone
};
// Rows must keep the enum's order, since parent numbers are row positions: LeftHand is row 6 and
// its parent, 5, is the LeftLowerArm row.
constexpr std::array<BoneInfo, kHumanBoneCount> kBones{{
    {"Hips", -1},
    {"Spine", 0},
    {"Chest", 1},
    {"Head", 2},
    {"LeftUpperArm", 2},
    {"LeftLowerArm", 4},
    {"LeftHand", 5},
    {"RightUpperArm", 2},
    {"RightLowerArm", 7},
    {"RightHand", 8},
    {"LeftUpperLeg", 0},
    {"LeftLowerLeg", 10},
    {"LeftFoot", 11},
    {"RightUpperLeg", 0},
    {"RightLowerLeg", 13},
    {"RightFoot", 14},
}};
}  // namespace

const char* HumanBoneName(HumanBone bone) { return kBones[static_cast<int>(bone)].name; }

std::optional<HumanBone> HumanBoneFromName(std::string_view name) {
    // The match is exact, case included.
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (name == kBones[i].name) return static_cast<HumanBone>(i);
    return std::nullopt;
}

std::optional<HumanBone> HumanBoneParent(HumanBone bone) {
    const int p = kBones[static_cast<int>(bone)].parent;
    if (p < 0) return std::nullopt;
    return static_cast<HumanBone>(p);
}

}  // namespace engine
