// Body shapes from the proportions, masses from a table, and the two halves of a character.
//
// Masses (share of the total; 12.5 kg gives these kg roughly): Hips 1.8, Spine 1.5, Chest 1.8,
// Head 0.9, upper arm 0.55, forearm 0.4, hand 0.3, thigh 1.0, shin 0.7, foot 0.4. Neighbours differ
// by at most 3.3 times and a hand is not much lighter than its forearm: a chain hanging from one
// hand stretches less that way.
#include "platform/puppet/PuppetBuilder.h"

#include <array>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "platform/data/LoadContext.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/puppet/Puppet.h"

namespace engine {
namespace {

constexpr std::array<float, kHumanBoneCount> kMassKg{
    1.8f, 1.5f, 1.8f, 0.9f,   // Hips, Spine, Chest, Head
    0.55f, 0.4f, 0.3f,        // left arm
    0.55f, 0.4f, 0.3f,        // right arm
    1.0f, 0.7f, 0.4f,         // left leg
    1.0f, 0.7f, 0.4f,         // right leg
};

GameObject* NewChild(Transform& parent, const std::string& name) {
    return Engine::Exists() ? Engine::Current().CreateGameObject(name, &parent) : parent.CreateChild(name);
}

bool IsLeft(HumanBone b) {
    return b == HumanBone::LeftUpperArm || b == HumanBone::LeftLowerArm || b == HumanBone::LeftHand ||
           b == HumanBone::LeftUpperLeg || b == HumanBone::LeftLowerLeg || b == HumanBone::LeftFoot;
}

// The collider of a bone's body, in the body's frame (the bone's: at its joint, axes as the root's).
void AddCollider(GameObject& go, HumanBone bone, const HumanoidProportions& p) {
    const float hipsHeight = p.ankleHeight + p.lowerLeg + p.upperLeg;
    const float torso = std::max(0.05f, p.height - hipsHeight - p.headSize);
    const float thigh = 0.33f * p.hipWidth, shin = 0.27f * p.hipWidth;
    const float upperArm = 0.16f * p.upperArm, forearm = 0.15f * p.lowerArm;
    const float side = IsLeft(bone) ? -1.0f : 1.0f;
    auto box = [&](Vec3 size, Vec3 centre) {
        auto* c = go.AddComponent<BoxCollider>();
        c->size = size;
        c->center = centre;
    };
    auto capsule = [&](float radius, float length, int axis) {
        auto* c = go.AddComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = std::max(length, 2.0f * radius);
        c->direction = axis;
        Vec3 centre(0.0f);
        centre[axis] = (axis == 0 ? side : -1.0f) * 0.5f * length;
        c->center = centre;
    };
    const float hipsBox = p.hipWidth + 2.0f * thigh;
    switch (bone) {
        case HumanBone::Hips:
            box({hipsBox, 0.3f * torso + thigh, 0.6f * hipsBox}, {0, 0.5f * (0.3f * torso - thigh), 0});
            break;
        case HumanBone::Spine:
            box({0.9f * hipsBox, 0.3f * torso, 0.55f * hipsBox}, {0, 0.15f * torso, 0});
            break;
        case HumanBone::Chest: {
            const float width = std::max(0.5f * p.shoulderWidth, p.shoulderWidth - 2.5f * forearm);
            box({width, 0.4f * torso, 0.55f * width}, {0, 0.2f * torso, 0});
            break;
        }
        case HumanBone::Head: {
            auto* c = go.AddComponent<SphereCollider>();
            c->radius = 0.45f * p.headSize;
            c->center = {0, 0.5f * p.headSize, 0};
            break;
        }
        case HumanBone::LeftUpperArm: case HumanBone::RightUpperArm: capsule(upperArm, p.upperArm, 0); break;
        case HumanBone::LeftLowerArm: case HumanBone::RightLowerArm: capsule(forearm, p.lowerArm, 0); break;
        case HumanBone::LeftHand: case HumanBone::RightHand: {
            auto* c = go.AddComponent<SphereCollider>();
            c->radius = 0.5f * p.hand;
            c->center = {side * 0.5f * p.hand, 0, 0};
            break;
        }
        case HumanBone::LeftUpperLeg: case HumanBone::RightUpperLeg: capsule(thigh, p.upperLeg, 1); break;
        case HumanBone::LeftLowerLeg: case HumanBone::RightLowerLeg: capsule(shin, p.lowerLeg, 1); break;
        case HumanBone::LeftFoot: case HumanBone::RightFoot:
            // Heel a quarter of the foot behind the ankle, toes forward (-z), sole on the ground.
            box({0.5f * p.foot, p.ankleHeight, p.foot}, {0, -0.5f * p.ankleHeight, -0.25f * p.foot});
            break;
    }
}

void SetUpBody(RigidBody& rb, HumanBone bone, const PuppetBuildOptions& o) {
    const bool root = bone == HumanBone::Hips;
    const bool trunk = root || bone == HumanBone::Spine || bone == HumanBone::Chest;
    // Through the declared fields, as a character file would set them.
    const Json fields = {{"mass", o.totalMass * PuppetBuilder::MassShare(bone)},
                         {"isKinematic", root && o.kinematicRoot},
                         {"continuous", o.continuousLimbs && !trunk},
                         {"maxAngularVelocity", o.maxAngularVelocity}};
    LoadContext ctx;
    FieldList<RigidBody>::ReadObject(rb, fields, ctx);
}

}  // namespace

float PuppetBuilder::MassShare(HumanBone bone) {
    float total = 0.0f;
    for (float kg : kMassKg) total += kg;
    return kMassKg[static_cast<int>(bone)] / total;
}

BuiltPuppet PuppetBuilder::Build(GameObject& characterRoot, const HumanoidProportions& proportions,
                                 const PuppetBuildOptions& options) {
    BuiltPuppet built;
    // Each half is built switched off, so its components wake with everything in place.
    built.target = NewChild(characterRoot.transform(), options.targetName);
    built.target->SetActive(false);
    HumanoidSkeleton::Build(built.target->transform(), proportions);
    built.animator = built.target->AddComponent<Animator>();
    built.animator->m_PoseAsset = options.poseAsset;

    built.puppetObject = NewChild(characterRoot.transform(), options.puppetName);
    built.puppetObject->SetActive(false);
    const SkeletonPose rest = HumanoidSkeleton::RestPose(proportions);
    std::array<GameObject*, kHumanBoneCount> bodies{};
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        const auto parent = HumanBoneParent(bone);
        GameObject* go = NewChild(parent ? bodies[static_cast<int>(*parent)]->transform() : built.puppetObject->transform(),
                                  HumanBoneName(bone));
        go->transform().SetLocalPosition(rest[i].localPosition);
        go->transform().SetLocalRotation(rest[i].localRotation);
        go->tag = options.tag;
        go->layer = options.layer;
        built.bodies[i] = go->AddComponent<RigidBody>();
        SetUpBody(*built.bodies[i], bone, options);
        AddCollider(*go, bone, proportions);
        bodies[i] = go;
    }
    built.puppet = built.puppetObject->AddComponent<Puppet>();
    built.puppet->m_Target = built.target;
    built.puppet->layer = options.layer;

    built.target->SetActive(true);
    built.puppetObject->SetActive(true);
    return built;
}

}  // namespace engine
