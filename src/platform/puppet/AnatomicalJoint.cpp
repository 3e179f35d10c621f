// The joint table. Each row gives the left side (or the middle); the right side is its mirror image.
//
// Signs, seen in the character's frame (+x right, +y up, -z front; the left arm points along -x):
//   Spine, Chest, Head: x about +x, negative bends forward; z bends sideways.
//   Shoulder: x about +z, positive lowers the arm; z about +y, negative swings it forward.
//   Elbow:    x about -y, positive bends the forearm forward.
//   Wrist:    x about +z, positive bends the hand down.
//   Hip:      x about +x, positive lifts the thigh forward; z about +z, negative spreads the left leg.
//   Knee:     x about +x, negative bends the shin back.
//   Ankle:    x about +x, positive lifts the toes.
#include "platform/puppet/AnatomicalJoint.h"

#include <array>

namespace engine {
namespace {

struct Row {
    Vec3 x, y;  // the frame's x and y axes; z = x cross y
    Vec3 lower, upper;
};

const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// By HumanBone; the right side's rows are made from the left's.
const std::array<Row, kHumanBoneCount> kRows{{
    {kX, kY, {0, 0, 0}, {0, 0, 0}},                  // Hips: the root, no joint
    {kX, kY, {-35, -20, -20}, {20, 20, 20}},         // Spine
    {kX, kY, {-30, -20, -15}, {15, 20, 15}},         // Chest
    {kX, kY, {-45, -60, -30}, {40, 60, 30}},         // Head (neck)
    {kZ, kX, {-100, -70, -100}, {85, 70, 45}},       // LeftUpperArm (shoulder)
    {-kY, kX, {-5, -60, -5}, {145, 60, 5}},          // LeftLowerArm (elbow)
    {kZ, kX, {-60, -10, -25}, {70, 10, 25}},         // LeftHand (wrist)
    {}, {}, {},                                      // the right arm: mirrored
    {kX, kY, {-25, -30, -60}, {110, 30, 15}},        // LeftUpperLeg (hip)
    {kX, kY, {-140, -5, -5}, {0, 5, 5}},             // LeftLowerLeg (knee)
    {kX, kY, {-50, -15, -20}, {40, 15, 20}},         // LeftFoot (ankle)
    {}, {}, {},                                      // the right leg: mirrored
}};

HumanBone LeftOf(HumanBone bone) {
    switch (bone) {
        case HumanBone::RightUpperArm: return HumanBone::LeftUpperArm;
        case HumanBone::RightLowerArm: return HumanBone::LeftLowerArm;
        case HumanBone::RightHand: return HumanBone::LeftHand;
        case HumanBone::RightUpperLeg: return HumanBone::LeftUpperLeg;
        case HumanBone::RightLowerLeg: return HumanBone::LeftLowerLeg;
        case HumanBone::RightFoot: return HumanBone::LeftFoot;
        default: return bone;
    }
}

std::array<AnatomicalJoint, kHumanBoneCount> MakeTable() {
    std::array<AnatomicalJoint, kHumanBoneCount> table;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        const Row& row = kRows[static_cast<int>(LeftOf(bone))];
        // Mirroring across x = 0 and turning every axis round keeps the frame right-handed and
        // gives each angle the mirrored motion, so the limits carry over unchanged.
        const Vec3 flip = LeftOf(bone) == bone ? Vec3(1.0f) : Vec3(1, -1, -1);
        const Vec3 x = row.x * flip, y = row.y * flip;
        table[i].axes = glm::normalize(glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
        table[i].lower = row.lower;
        table[i].upper = row.upper;
    }
    return table;
}

}  // namespace

const AnatomicalJoint& AnatomicalJoint::Of(HumanBone bone) {
    static const std::array<AnatomicalJoint, kHumanBoneCount> table = MakeTable();
    return table[static_cast<int>(bone)];
}

}  // namespace engine
