// The humanoid bones under an animated object: finding them by name, building them from
// proportions, and reading or writing their local placement.
//
// Conventions (the puppet matches them):
//   - the bones are descendants of the object that carries the Animator (the character root),
//     named as HumanBoneName gives; the root's origin is on the ground between the feet;
//   - +y is up and the character's front faces -z (towards a camera at negative z looking +z);
//     the character's right side is +x, its left side -x (as a real person facing that camera);
//   - the rest pose is a T-pose: arms straight out along -x (left) and +x (right), legs straight
//     down, every bone's local rotation the identity, so each bone's frame lines up with the root's;
//   - a bone sits at its joint (hip, knee, ankle, shoulder, elbow, wrist, neck base); its segment
//     runs to its child bone (Hips to Spine, Chest to Head; hands, feet and the head end in none).
#pragma once

#include <array>

#include "platform/anim/HumanBone.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

namespace engine {

// Sizes of a character, in metres.
struct HumanoidProportions {
    float height = 1.6f;          // ground to the top of the head
    float shoulderWidth = 0.36f;  // between the shoulder joints
    float hipWidth = 0.18f;       // between the hip joints
    float upperArm = 0.28f;       // shoulder to elbow
    float lowerArm = 0.25f;       // elbow to wrist
    float hand = 0.09f;           // wrist to finger tips (no bone beyond the hand)
    float upperLeg = 0.40f;       // hip to knee
    float lowerLeg = 0.40f;       // knee to ankle
    float ankleHeight = 0.07f;    // ground to ankle
    float foot = 0.20f;           // heel to toe, toes towards -z (no bone beyond the foot)
    float headSize = 0.24f;       // neck base to the top of the head
    static void Fields(FieldList<HumanoidProportions>& f);
};

// A bone's placement relative to its parent.
struct BonePlacement {
    Vec3 localPosition{0.0f};  // m
    Quat localRotation{1, 0, 0, 0};
};
using SkeletonPose = std::array<BonePlacement, kHumanBoneCount>;

class HumanoidSkeleton {
public:
    HumanoidSkeleton() = default;

    // The bones below root, by name (the first of each name, depth first); missing ones are null.
    static HumanoidSkeleton Find(Transform& root);
    // Makes the bone objects below root in the rest pose of these proportions.
    static HumanoidSkeleton Build(Transform& root, const HumanoidProportions& proportions = {});
    // The local placement Build gives each bone.
    static SkeletonPose RestPose(const HumanoidProportions& proportions = {});

    // Null once destroyed.
    Transform* root() const { return root_.Get(); }
    Transform* bone(HumanBone b) const { return bones_[static_cast<int>(b)].Get(); }
    bool complete() const;  // every bone there

    // Local placement of every bone (identity for missing ones); writing skips missing ones.
    SkeletonPose CaptureLocal() const;
    void ApplyLocal(const SkeletonPose& pose) const;

private:
    Ref<Transform> root_;
    std::array<Ref<Transform>, kHumanBoneCount> bones_{};
};

}  // namespace engine
