// An engine with the animation system, a built humanoid and helpers to compare rotations.
#pragma once

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/RegisterAnim.h"
#include "support/EngineFixture.h"

namespace test {

// Degrees between two rotations.
inline float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

inline bool Finite(const engine::Quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

class AnimFixture : public EngineFixture {
protected:
    AnimFixture() {
        engine::RegisterAnimComponents();
    }

    struct Character {
        engine::GameObject* root;
        engine::HumanoidSkeleton skeleton;
        engine::Animator* animator;
        engine::Transform& bone(engine::HumanBone b) const { return *skeleton.bone(b); }
    };
    // A character with the shipped poses, built before its animator wakes.
    Character MakeCharacter(const engine::Vec3& at = engine::Vec3(0.0f), float yawDegrees = 0.0f) {
        Character c;
        c.root = eng.CreateGameObject("Character");
        c.root->transform().SetLocalPosition(at);
        c.root->transform().SetLocalRotation(engine::QuatFromEuler({0, yawDegrees, 0}));
        c.skeleton = engine::HumanoidSkeleton::Build(c.root->transform());
        c.animator = c.root->AddComponent<engine::Animator>();
        return c;
    }

    engine::AnimatorSystem& animation = systems.EnableAnimation();
};

}  // namespace test
