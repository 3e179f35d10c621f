// Makes a character: the animated target (bones and an Animator) and the matching puppet (bodies,
// colliders and the Puppet), as two children of a character root. Tests, benchmarks and the
// character tool share it.
#pragma once

#include <array>
#include <string>

#include "platform/anim/HumanoidSkeleton.h"

namespace engine {

class Animator;
class GameObject;
class Puppet;
class RigidBody;

struct PuppetBuildOptions {
    float totalMass = 12.5f;                                  // kg, shared out over the bodies
    int32_t layer = 8;                                        // the bodies' layer
    std::string tag = "Player";                               // the bodies' tag
    bool kinematicRoot = true;                                // Hips starts kinematic (standing); the game frees it at the launch
    bool continuousLimbs = true;                              // swept collision on arms, legs, hands, feet and head
    float maxAngularVelocity = 20.0f;                         // rad/s, per body
    std::string poseAsset = "animation/humanoid_poses.json";  // the target's poses; "" holds the rest pose
    std::string targetName = "Target";
    std::string puppetName = "Puppet";
};

struct BuiltPuppet {
    GameObject* target = nullptr;  // the animated target's root
    Animator* animator = nullptr;
    GameObject* puppetObject = nullptr;
    Puppet* puppet = nullptr;
    std::array<RigidBody*, kHumanBoneCount> bodies{};  // by bone; there before the puppet wakes
};

class PuppetBuilder {
public:
    // Adds the target and the puppet below characterRoot, both in the rest pose at its origin (on
    // the ground between the feet). They wake when characterRoot is live and active.
    static BuiltPuppet Build(GameObject& characterRoot, const HumanoidProportions& proportions = {},
                             const PuppetBuildOptions& options = {});
    // The share (0..1) of the total mass a bone's body gets.
    static float MassShare(HumanBone bone);
};

}  // namespace engine
