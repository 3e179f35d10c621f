// An engine with physics and animation, a built character, and the game's moves on it.
#pragma once

#include <cmath>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/RegisterAnim.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/puppet/Puppet.h"
#include "platform/puppet/PuppetBuilder.h"
#include "platform/puppet/RegisterPuppet.h"
#include "player/LaunchTuning.h"
#include "support/EngineFixture.h"
#include "support/SceneBuilders.h"

namespace test {

class PuppetFixture : public EngineFixture {
protected:
    PuppetFixture() {
        engine::RegisterPhysicsComponents();
        engine::RegisterAnimComponents();
        engine::RegisterPuppetComponents();
    }

    engine::PhysicsWorld& World() { return physics.World(); }

    // A character standing at `at` (its feet on the ground there).
    engine::Puppet& MakeCharacter(const engine::Vec3& at = engine::Vec3(0.0f), const engine::HumanoidProportions& p = {},
                                  const engine::PuppetBuildOptions& options = {}) {
        root = eng.CreateGameObject("Character");
        root->transform().SetLocalPosition(at);
        built = engine::PuppetBuilder::Build(*root, p, options);
        puppet = built.puppet;
        return *puppet;
    }

    std::vector<engine::RigidBody*> Bodies() const {
        std::vector<engine::RigidBody*> out;
        for (int i = 0; i < puppet->bodyCount(); ++i) out.push_back(puppet->body(i));
        return out;
    }
    engine::RigidBody& Body(engine::HumanBone b) const { return *puppet->body(b); }
    engine::Transform& Bone(engine::HumanBone b) const { return *built.animator->skeleton().bone(b); }

    void Steps(int n) { Frames(n, 0.02f); }
    // The game's standing moment: every velocity zeroed before each step.
    void Stand(int steps) {
        for (int i = 0; i < steps; ++i) {
            for (auto* rb : Bodies()) {
                rb->SetVelocity(engine::Vec3(0.0f));
                rb->SetAngularVelocity(engine::Vec3(0.0f));
            }
            Steps(1);
        }
    }
    // The game's launch: the root set free, then the same velocity change (and 5 % more) on every body.
    void Launch(const engine::Vec3& velocity) {
        Body(engine::HumanBone::Hips).SetKinematic(false);
        for (auto* rb : Bodies()) rb->AddForce(velocity * rb->mass() * LaunchTuning::kBoost, engine::ForceMode::Impulse);
    }
    void Bump(engine::RigidBody& rb, const engine::Vec3& dv) { rb.AddForce(dv, engine::ForceMode::VelocityChange); }

    float MaxSpeed() const {
        float top = 0.0f;
        for (auto* rb : Bodies()) top = std::max(top, glm::length(rb->velocity()));
        return top;
    }
    bool Finite() const {
        for (auto* rb : Bodies()) {
            const engine::Vec3 p = rb->position(), v = rb->velocity();
            if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z)) return false;
        }
        return true;
    }
    // m: the largest gap at any puppet joint between the parent's anchor and the child's.
    float MaxJointStretch() {
        float top = 0.0f;
        for (int i = 1; i < puppet->bodyCount(); ++i)
            top = std::max(top, glm::length(World().GetJointOffset(puppet->joint(puppet->bodyBone(i)))));
        return top;
    }
    // m: the largest distance between a body's origin and its bone.
    float MaxPoseError() const {
        float top = 0.0f;
        for (int i = 0; i < puppet->bodyCount(); ++i)
            top = std::max(top, glm::distance(puppet->body(i)->position(), Bone(puppet->bodyBone(i)).position()));
        return top;
    }

    // A block of the stage: static, or kinematic when it moves.
    engine::GameObject* Block(const engine::Vec3& at, const engine::Vec3& size, bool kinematic = false) {
        test::BoxPiece block;
        block.at = at;
        block.size = size;
        block.kinematic = kinematic;
        return test::AddBox(eng, block);
    }
    // The game's grab: a joint from the limb to the block where the limb's collider centre is now.
    engine::ConfigurableJoint* Grab(engine::HumanBone limb, engine::GameObject& block) {
        using M = engine::ConfigurableJointMotion;
        engine::RigidBody& rb = Body(limb);
        auto* j = rb.gameObject().AddComponent<engine::ConfigurableJoint>();
        j->connectedBody = block.GetComponent<engine::RigidBody>();
        j->anchor = rb.shapeCollider()->center;
        j->xMotion = j->yMotion = M::Limited;
        j->zMotion = M::Locked;
        j->angularXMotion = j->angularYMotion = M::Limited;
        j->angularZMotion = M::Locked;
        j->linearLimit = 0.01f;
        j->lowAngularXLimit = -30.0f;
        j->highAngularXLimit = 30.0f;
        j->angularYLimit = 30.0f;
        j->angularXDrive.positionSpring = j->angularYZDrive.positionSpring = 100.0f;
        return j;
    }
    // m: how far the limb's anchor has come off the block's.
    float AnchorError(const engine::ConfigurableJoint& j) { return glm::length(World().GetJointOffset(j.joint())); }

    engine::PhysicsSystem& physics = systems.EnablePhysics();
    engine::AnimatorSystem& animation = systems.EnableAnimation();
    engine::GameObject* root = nullptr;
    engine::BuiltPuppet built;
    engine::Puppet* puppet = nullptr;
};

}  // namespace test
