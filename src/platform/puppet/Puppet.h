// An active ragdoll: the bodies below this object, jointed like the humanoid bones, are held to an
// animated target's pose by muscles (the joints' angular springs) and pins (pulls towards the bones'
// positions).
//
// Layout: the first child of this object is the root body (Hips); the bodies are nested like the
// bones and named like them, each with a RigidBody and one collider. m_Target is the animated
// target's root (the object with the Animator); each body follows the bone of its name. The bodies
// must be in the rest pose of the target's bones when the puppet wakes: their placement against
// the bones and each other then is the one the joints keep. The bodies never collide with each
// other.
//
// Each fixed step, before the physics step:
//   - a kinematic root body moved through its transform is teleported there (no velocity);
//   - the target's root is placed so that its Hips bone lies on the root body: the pose is held
//     wherever the puppet is, and pins never pull the root;
//   - the muscles aim at the target's relative bone rotations, with stiffness
//     k = muscleSpring * muscleWeight * 20/s^2 * I (I the reduced inertia of the two bodies about
//     the joint axis through their centres of mass, which is what the solver's joint row moves) and
//     critical damping, capped at what one step can take;
//   - the other bodies get a velocity change towards their bone's position (a stable, mass-free
//     spring of 400/s^2 * pinWeight, critically damped). Held by a kinematic root the pins also
//     carry the bodies' weight; on a free puppet they keep its momentum and angular momentum;
//   - solverIterationCount (at least 1) and an ERP of 0.5 (less stretch when hanging) go to every
//     joint on the bodies that has no count of its own: the puppet's joints and the game's grab
//     joints, so the whole loop is solved alike. The world's settings stay as they are.
// Dead: no muscles and pins, a weak friction in every joint. Alive again: both ramp back up over
// 0.75 s.
// Switched off, the puppet stops driving but its joints stay; its object switched off takes the
// bodies and joints away, and they are joined again in the pose they come back in.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/anim/HumanBone.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/physics/JointDesc.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/puppet/Muscle.h"
#include "platform/puppet/RigidPose.h"
#include "platform/puppet/ShapeInertia.h"

namespace engine {

class Animator;
class Collider;
class PhysicsWorld;
class RigidBody;

enum class PuppetState : int32_t { Alive = 0, Dead = 1 };

class Puppet : public Behaviour {
public:
    Ref<GameObject> m_Target;                // the animated target's root
    float pinWeight = 1.0f;                  // 0..1
    float muscleWeight = 1.0f;               // 0..1
    float muscleSpring = 100.0f;             // muscle strength: 10 soft .. 100 firm
    int32_t solverIterationCount = 12;       // below 1 runs as 1
    PuppetState state = PuppetState::Alive;  // the state asked for
    int32_t layer = 8;                       // of every body, given when the bodies are joined

    void Kill() { state = PuppetState::Dead; }
    void SetStateAlive() { state = PuppetState::Alive; }
    bool IsAlive() const { return state == PuppetState::Alive; }

    // 0 dead .. 1 fully alive: how far the muscles and pins have come back.
    float liveliness() const { return alive_; }
    // The bodies in hierarchy order (the root first).
    int bodyCount() const { return static_cast<int>(limbs_.size()); }
    RigidBody* body(int index) const;
    HumanBone bodyBone(int index) const { return limbs_[index].bone; }
    RigidBody* body(HumanBone bone) const;
    // The joint from a body to its parent body (none for the root or before the first fixed step).
    JointId joint(HumanBone bone) const;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    static void Fields(FieldList<Puppet>& f);

private:
    struct Limb {
        Ref<Transform> transform;
        Ref<Transform> above;  // the parent body's transform, or this object's for the root
        Ref<RigidBody> rigidBody;
        Ref<Collider> collider;  // the one giving the body its shape when connected
        HumanBone bone = HumanBone::Hips;
        int parent = -1;
        RigidPose rest;      // in this object's frame, when the puppet woke
        RigidPose fromBone;  // the body's placement in its bone's frame
        ShapeInertia shape;
        BodyId id;
        // This step's reading.
        RigidPose pose;
        Vec3 velocity{0.0f};  // m/s, of the centre of mass
        Vec3 spin{0.0f};      // rad/s
        float mass = 0.0f;
        bool kinematic = false;
        bool hasTarget = false;
        RigidPose target;  // where the body should be
    };

    void Discover();
    void BindTarget();
    RigidPose BoneRest(HumanBone bone, const Animator* animator) const;
    bool Connected(const PhysicsWorld& world) const;
    bool Connect(PhysicsWorld& world);
    void Release();
    void ReadBodies(PhysicsWorld& world);
    void ReadTargets();
    void DriveMuscles(PhysicsWorld& world, float dt, float strength);
    void Pin(PhysicsWorld& world, float dt, float strength);
    Vec3 KeepMomentum();  // the spin taken off every body, rad/s
    JointSolverSettings JointSettings() const;
    void ApplyIterations(PhysicsWorld& world);
    float Inertia(const Limb& limb, const Vec3& axis) const;

    std::vector<Limb> limbs_;
    std::vector<Muscle> muscles_;
    std::vector<std::array<BodyId, 2>> ignored_;      // body pairs kept from colliding
    Ref<GameObject> boundTarget_;                     // the target the bones below were found in
    std::array<Ref<Transform>, kHumanBoneCount> bones_{};
    std::vector<Vec3> pinChange_;  // m/s, per body, this step
    float alive_ = 1.0f;
    bool connected_ = false;
    JointSolverSettings applied_;  // to the bodies' joints
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PuppetState, "Alive", "Dead")
