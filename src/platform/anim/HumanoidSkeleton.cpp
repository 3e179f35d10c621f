// Finding, building and posing the humanoid bones.
#include "platform/anim/HumanoidSkeleton.h"

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"

namespace engine {

// Keeps one transform reference per humanoid bone, indexed by the enum value, and fills that table
// either by searching an existing hierarchy or by creating the objects. Building takes its
// placements from the rest pose, which is plain arithmetic on the proportions and needs no
// objects. A search can leave gaps, and capturing or applying a pose passes over them, so callers
// that need the whole body check complete() first.
HumanoidSkeleton HumanoidSkeleton::Find(Transform& root) {
    HumanoidSkeleton s;
    s.root_ = &root;
    std::function<void(Transform&)> walk = [&](Transform& t) {
        for (int i = 0; i < t.childCount(); ++i) {
            Transform& child = *t.GetChild(i);
            if (auto b = HumanBoneFromName(child.gameObject().name); b && !s.bone(*b))
                s.bones_[static_cast<int>(*b)] = &child;
            // The descent goes on below matched, unmatched and duplicate objects alike, so bones
            // are found even with other objects between them.
            walk(child);
        }
    };
    walk(root);
    return s;
}

SkeletonPose HumanoidSkeleton::RestPose(const HumanoidProportions& p) {
    const float hipsHeight = p.ankleHeight + p.lowerLeg + p.upperLeg;
    // With the default sizes the hips are at 0.07 + 0.40 + 0.40 = 0.87 and the torso is 1.6 - 0.87
    // - 0.24 = 0.49. When legs and head together exceed the height, the torso collapses to zero
    // instead of turning upside down.
    const float torso = std::max(0.0f, p.height - hipsHeight - p.headSize);
    SkeletonPose pose;
    auto at = [&](HumanBone b, Vec3 local) { pose[static_cast<int>(b)].localPosition = local; };
    at(HumanBone::Hips, {0, hipsHeight, 0});
    // The shares 0.3, 0.3 and 0.4 add up to the whole torso, so the neck base ends one headSize
    // below the full height: 0.87 + 0.49 = 1.36 by default.
    at(HumanBone::Spine, {0, 0.3f * torso, 0});
    at(HumanBone::Chest, {0, 0.3f * torso, 0});
    at(HumanBone::Head, {0, 0.4f * torso, 0});
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        at(left ? HumanBone::LeftUpperArm : HumanBone::RightUpperArm, {side * 0.5f * p.shoulderWidth, 0.3f * torso, 0});
        at(left ? HumanBone::LeftLowerArm : HumanBone::RightLowerArm, {side * p.upperArm, 0, 0});
        at(left ? HumanBone::LeftHand : HumanBone::RightHand, {side * p.lowerArm, 0, 0});
        at(left ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg, {side * 0.5f * p.hipWidth, 0, 0});
        at(left ? HumanBone::LeftLowerLeg : HumanBone::RightLowerLeg, {0, -p.upperLeg, 0});
        at(left ? HumanBone::LeftFoot : HumanBone::RightFoot, {0, -p.lowerLeg, 0});
    }
    return pose;
}

HumanoidSkeleton HumanoidSkeleton::Build(Transform& root, const HumanoidProportions& proportions) {
    HumanoidSkeleton s;
    s.root_ = &root;
    const SkeletonPose rest = RestPose(proportions);
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        const auto parent = HumanBoneParent(bone);
        // Relies on the enum order: the parent's entry was stored in an earlier pass. A child
        // placed before its parent would get a null here.
        Transform* under = parent ? s.bone(*parent) : &root;
        GameObject* go = Engine::Exists() ? Engine::Current().CreateGameObject(HumanBoneName(bone), under)
                                          : under->CreateChild(HumanBoneName(bone));
        go->transform().SetLocalPosition(rest[i].localPosition);
        go->transform().SetLocalRotation(rest[i].localRotation);
        s.bones_[i] = &go->transform();
    }
    return s;
}

bool HumanoidSkeleton::complete() const {
    return std::all_of(bones_.begin(), bones_.end(), [](const Ref<Transform>& t) { return bool(t); });
}

SkeletonPose HumanoidSkeleton::CaptureLocal() const {
    SkeletonPose pose;
    // A missing bone keeps the default placement, so applying this pose to a fuller skeleton would
    // move that bone onto its parent's origin.
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (Transform* t = bones_[i].Get()) pose[i] = {t->localPosition(), t->localRotation()};
    return pose;
}

void HumanoidSkeleton::ApplyLocal(const SkeletonPose& pose) const {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (Transform* t = bones_[i].Get()) {
            t->SetLocalPosition(pose[i].localPosition);
            t->SetLocalRotation(pose[i].localRotation);
        }
}

void HumanoidProportions::Fields(FieldList<HumanoidProportions>& f) {
    // Each length is bounded on its own, so a set can pass and still not add up, such as legs
    // longer than the height.
    constexpr Within kBodyLength{0.01, 5};  // metres a doll can be built and simulated with
    f("height", &HumanoidProportions::height, kBodyLength);
    f("shoulderWidth", &HumanoidProportions::shoulderWidth, kBodyLength);
    f("hipWidth", &HumanoidProportions::hipWidth, kBodyLength);
    f("upperArm", &HumanoidProportions::upperArm, kBodyLength);
    f("lowerArm", &HumanoidProportions::lowerArm, kBodyLength);
    f("hand", &HumanoidProportions::hand, kBodyLength);
    f("upperLeg", &HumanoidProportions::upperLeg, kBodyLength);
    f("lowerLeg", &HumanoidProportions::lowerLeg, kBodyLength);
    f("ankleHeight", &HumanoidProportions::ankleHeight, kBodyLength);
    f("foot", &HumanoidProportions::foot, kBodyLength);
    f("headSize", &HumanoidProportions::headSize, kBodyLength);
}

}  // namespace engine
