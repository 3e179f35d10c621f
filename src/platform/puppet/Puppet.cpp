// The puppet's fixed step: read the bodies, place the target, drive the muscles, pin, set iterations.
#include "platform/puppet/Puppet.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidSkeleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

namespace engine {
namespace {

constexpr float kMuscleGain = 20.0f;    // s^-2: stiffness per unit of muscle spring and of inertia
constexpr float kPinGain = 400.0f;      // s^-2: the pins' spring at pin weight 1
constexpr float kReviveSeconds = 0.75f; // muscles and pins come back over this
constexpr float kDeadDamping = 10.0f;   // s^-1: the dead joints' friction per unit of inertia...
constexpr float kDeadMaxTorque = 5.0f;  // rad/s^2: ...braking at most this hard
constexpr float kJointErp = 0.5f;       // share of a joint's error corrected per step
constexpr float kInfinite = std::numeric_limits<float>::infinity();

bool Moved(const RigidPose& a, const RigidPose& b) {
    const Vec3 d = a.position - b.position;
    return glm::dot(d, d) > 1e-10f || std::abs(glm::dot(a.rotation, b.rotation)) < 1.0f - 1e-7f;
}

}  // namespace

RigidBody* Puppet::body(int index) const { return limbs_[index].rigidBody.Get(); }

RigidBody* Puppet::body(HumanBone bone) const {
    for (const Limb& limb : limbs_)
        if (limb.bone == bone) return limb.rigidBody.Get();
    return nullptr;
}

JointId Puppet::joint(HumanBone bone) const {
    for (const Muscle& m : muscles_)
        if (limbs_[m.child()].bone == bone) return m.joint();
    return {};
}

// ---- waking -------------------------------------------------------------------------------------

void Puppet::Awake() {
    Discover();
    BindTarget();
}

void Puppet::Discover() {
    limbs_.clear();
    muscles_.clear();
    const RigidPose self = RigidPose::World(transform());
    std::function<void(Transform&, int, Transform&)> walk = [&](Transform& at, int parent, Transform& above) {
        for (int i = 0; i < at.childCount(); ++i) {
            Transform& child = *at.GetChild(i);
            const auto bone = HumanBoneFromName(child.gameObject().name);
            RigidBody* rb = child.gameObject().GetComponent<RigidBody>();
            if (!bone || !rb) {
                walk(child, parent, above);
                continue;
            }
            Limb limb;
            limb.transform = &child;
            limb.above = &above;
            limb.rigidBody = rb;
            limb.bone = *bone;
            limb.parent = parent;
            limb.rest = self.Inverse() * RigidPose::World(child);
            if (Collider* c = rb->shapeCollider()) limb.shape = ShapeInertia::Of(*c);
            child.gameObject().layer = layer;
            limbs_.push_back(limb);
            walk(child, static_cast<int>(limbs_.size()) - 1, child);
        }
    };
    walk(transform(), -1, transform());

    for (int c = 0; c < static_cast<int>(limbs_.size()); ++c) {
        const int p = limbs_[c].parent;
        if (p < 0) continue;
        const AnatomicalJoint& anatomy = AnatomicalJoint::Of(limbs_[c].bone);
        const RigidPose& parentRest = limbs_[p].rest;
        muscles_.emplace_back(p, c, anatomy, parentRest.Inverse() * limbs_[c].rest,
                              glm::conjugate(parentRest.rotation) * anatomy.axes);
    }
}

RigidPose Puppet::BoneRest(HumanBone bone, const Animator* animator) const {
    // Up the chain from the bone to the target's root, taking the animator's rest placement for bones.
    const Transform& root = m_Target->transform();
    RigidPose pose;
    for (const Transform* at = bones_[static_cast<int>(bone)].Get(); at && at != &root; at = at->parent()) {
        RigidPose local{at->localPosition(), at->localRotation()};
        if (animator && animator->skeleton().root())
            for (int b = 0; b < kHumanBoneCount; ++b)
                if (animator->skeleton().bone(static_cast<HumanBone>(b)) == at)
                    local = {animator->restPose()[b].localPosition, animator->restPose()[b].localRotation};
        pose = local * pose;
    }
    return pose;
}

void Puppet::BindTarget() {
    boundTarget_ = m_Target;
    bones_.fill(nullptr);
    if (!m_Target) return;
    const HumanoidSkeleton skeleton = HumanoidSkeleton::Find(m_Target->transform());
    for (int b = 0; b < kHumanBoneCount; ++b) bones_[b] = skeleton.bone(static_cast<HumanBone>(b));
    const Animator* animator = m_Target->GetComponent<Animator>();
    // The target's root and this object share the character's frame at rest.
    for (Limb& limb : limbs_)
        if (bones_[static_cast<int>(limb.bone)]) limb.fromBone = BoneRest(limb.bone, animator).Inverse() * limb.rest;
}

// ---- joints -------------------------------------------------------------------------------------

bool Puppet::Connected(const PhysicsWorld& world) const {
    if (!connected_) return false;
    for (const Limb& limb : limbs_) {
        const Collider* c = limb.collider.Get();
        if (!c || c->body() != limb.id || !world.IsValid(limb.id) || !limb.rigidBody) return false;
    }
    return std::all_of(muscles_.begin(), muscles_.end(), [&](const Muscle& m) { return m.Connected(world); });
}

bool Puppet::Connect(PhysicsWorld& world) {
    Release();
    for (Limb& limb : limbs_) {
        Collider* c = limb.rigidBody ? limb.rigidBody->shapeCollider() : nullptr;
        if (!c || !c->body()) return false;
        limb.collider = c;
        limb.id = c->body();
    }
    const JointSolverSettings settings = JointSettings();
    for (Limb& limb : limbs_) {
        world.SetBodyJointSettings(limb.id, settings);
        limb.transform->gameObject().layer = layer;
        world.SetLayer(limb.id, layer);
    }
    // The bodies never collide with each other: limbs overlap at the hips, shoulders and neck, and
    // a fast limb's swept test would catch on the bodies moving along with it.
    for (size_t i = 0; i < limbs_.size(); ++i)
        for (size_t j = i + 1; j < limbs_.size(); ++j) {
            world.IgnoreCollision(limbs_[i].id, limbs_[j].id, true);
            ignored_.push_back({limbs_[i].id, limbs_[j].id});
        }
    for (Muscle& m : muscles_) m.Connect(world, limbs_[m.parent()].id, limbs_[m.child()].id);
    applied_ = settings;
    connected_ = true;
    return true;
}

void Puppet::Release() {
    connected_ = false;
    PhysicsSystem* ps = PhysicsSystem::Current();
    for (Muscle& m : muscles_) ps ? m.Release(ps->World()) : m.Forget();
    if (ps) {
        for (const Limb& limb : limbs_) ps->World().SetBodyJointSettings(limb.id, {});
        for (auto& pair : ignored_)
            if (ps->World().IsValid(pair[0]) && ps->World().IsValid(pair[1])) ps->World().IgnoreCollision(pair[0], pair[1], false);
    }
    ignored_.clear();
}

// Switched off, the puppet keeps its joints (they go with the bodies when the object goes inactive).
void Puppet::OnDestroy() { Release(); }

// ---- the fixed step -----------------------------------------------------------------------------

void Puppet::FixedUpdate() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps || limbs_.empty()) return;
    PhysicsWorld& world = ps->World();
    if (!Connected(world) && !Connect(world)) return;
    if (!(boundTarget_ == m_Target.Get())) BindTarget();
    const float dt = Time::fixedDeltaTime();
    alive_ = state == PuppetState::Dead ? 0.0f : std::min(1.0f, alive_ + dt / kReviveSeconds);
    const float strength = alive_ * alive_ * (3.0f - 2.0f * alive_);
    ReadBodies(world);
    ReadTargets();
    DriveMuscles(world, dt, strength);
    Pin(world, dt, strength);
    ApplyIterations(world);
}

void Puppet::ReadBodies(PhysicsWorld& world) {
    // Poses from the transforms: they hold the simulation's last poses unless the game moved them,
    // and the physics step is about to carry such moves over to the bodies.
    const RigidPose self = RigidPose::World(transform());
    for (Limb& limb : limbs_) {
        const RigidPose& above = limb.parent < 0 ? self : limbs_[limb.parent].pose;
        limb.pose = above * RigidPose::Below(*limb.transform, *limb.above);
        limb.kinematic = world.IsKinematic(limb.id);
        limb.mass = world.GetMass(limb.id);
        limb.velocity = world.GetLinearVelocity(limb.id);
        limb.spin = world.GetAngularVelocity(limb.id);
    }
    // A kinematic root moved through its transform jumps there: the bodies below are teleported
    // with their transforms, and a root sliding over from its old place would tear at the joints.
    const Limb& root = limbs_.front();
    if (root.kinematic && Moved(root.pose, {world.GetPosition(root.id), world.GetRotation(root.id)})) {
        world.SetPosition(root.id, root.pose.position);
        world.SetRotation(root.id, root.pose.rotation);
    }
}

void Puppet::ReadTargets() {
    GameObject* target = m_Target.Get();
    const Limb& root = limbs_.front();
    const Transform* hips = bones_[static_cast<int>(root.bone)].Get();
    if (!target || !hips) {
        for (Limb& limb : limbs_) limb.hasTarget = false;
        return;
    }
    Transform& targetRoot = target->transform();
    // The target's root goes where its root bone lies on the root body.
    const RigidPose placed = root.pose * root.fromBone.Inverse() * RigidPose::Below(*hips, targetRoot).Inverse();
    targetRoot.SetPosition(placed.position);
    targetRoot.SetRotation(placed.rotation);
    for (Limb& limb : limbs_) {
        const Transform* bone = bones_[static_cast<int>(limb.bone)].Get();
        limb.hasTarget = bone != nullptr;
        if (bone) limb.target = placed * RigidPose::Below(*bone, targetRoot) * limb.fromBone;
    }
}

float Puppet::Inertia(const Limb& limb, const Vec3& axis) const {
    if (limb.kinematic || limb.mass <= 0.0f) return kInfinite;
    return limb.shape.About(limb.mass, limb.pose.rotation, axis);
}

void Puppet::DriveMuscles(PhysicsWorld& world, float dt, float strength) {
    const float spring = std::max(0.0f, muscleSpring) * std::clamp(muscleWeight, 0.0f, 1.0f) * strength;
    const bool dead = state == PuppetState::Dead;
    for (const Muscle& m : muscles_) {
        const Limb& parent = limbs_[m.parent()];
        const Limb& child = limbs_[m.child()];
        if (parent.hasTarget && child.hasTarget) m.Aim(world, parent.target.rotation, child.target.rotation);
        else m.AimAtRest(world);
        std::array<JointDrive, 3> drives;
        for (int i = 0; i < 3; ++i) {
            const Vec3 axis = m.Axis(i, parent.pose.rotation);
            const float inverse = 1.0f / Inertia(parent, axis) + 1.0f / Inertia(child, axis);
            if (inverse <= 0.0f) continue;  // both kinematic
            const float inertia = 1.0f / inverse;
            const float k = spring * kMuscleGain * inertia;
            // Critical damping, but never more than stops the joint within one step.
            const float damper = std::min(2.0f * std::sqrt(k * inertia), inertia / dt) + (1.0f - strength) * kDeadDamping * inertia;
            drives[i] = {k, damper, dead ? kDeadMaxTorque * inertia : kInfinite};
        }
        m.Drive(world, drives);
    }
}

void Puppet::Pin(PhysicsWorld& world, float dt, float strength) {
    const float weight = std::clamp(pinWeight, 0.0f, 1.0f) * strength;
    if (weight <= 0.0f) return;
    // A spring-damper on the velocity, solved implicitly: stable at any step and the same for every mass.
    const float kp = kPinGain * weight, kd = 2.0f * std::sqrt(kp);
    const float denominator = 1.0f + kd * dt + kp * dt * dt;
    const Limb& root = limbs_.front();
    const Vec3 rootCentre = root.pose * root.shape.centre;
    const Vec3 gravity = world.Gravity();
    pinChange_.assign(limbs_.size(), Vec3(0.0f));
    for (size_t i = 1; i < limbs_.size(); ++i) {
        const Limb& limb = limbs_[i];
        if (!limb.hasTarget || limb.kinematic) continue;
        const Vec3 goal = limb.target * limb.shape.centre;
        const Vec3 goalVelocity = root.velocity + glm::cross(root.spin, goal - rootCentre);  // it moves with the root
        const Vec3 error = goal - limb.pose * limb.shape.centre;
        const Vec3 speedError = goalVelocity - limb.velocity;
        pinChange_[i] = (kp * (error + speedError * dt) + kd * speedError) * dt / denominator;
        // Held by a kinematic root, a pinned body also gets its weight carried: the pose does not sag.
        if (root.kinematic) pinChange_[i] -= gravity * (dt * weight);
    }
    const Vec3 counterSpin = root.kinematic ? Vec3(0.0f) : KeepMomentum();
    for (size_t i = 0; i < limbs_.size(); ++i) {
        Limb& limb = limbs_[i];
        if (limb.kinematic) continue;
        limb.velocity += pinChange_[i];
        world.SetLinearVelocity(limb.id, limb.velocity);
        if (counterSpin == Vec3(0.0f)) continue;
        limb.spin -= counterSpin;
        world.SetAngularVelocity(limb.id, limb.spin);
    }
}

Vec3 Puppet::KeepMomentum() {
    // A free puppet pulls itself into shape: what the pins would add to its momentum and angular
    // momentum is taken off the whole body again, as if it were rigid, so they cannot push or spin it.
    float mass = 0.0f;
    Vec3 centre(0.0f), momentum(0.0f);
    for (size_t i = 0; i < limbs_.size(); ++i) {
        const Limb& limb = limbs_[i];
        if (limb.kinematic) continue;
        mass += limb.mass;
        centre += limb.mass * (limb.pose * limb.shape.centre);
        momentum += limb.mass * pinChange_[i];
    }
    if (mass <= 0.0f) return Vec3(0.0f);
    centre /= mass;
    Vec3 angular(0.0f);
    glm::mat3 inertia(0.0f);
    for (size_t i = 0; i < limbs_.size(); ++i) {
        const Limb& limb = limbs_[i];
        if (limb.kinematic) continue;
        const Vec3 d = limb.pose * limb.shape.centre - centre;
        angular += limb.mass * glm::cross(d, pinChange_[i]);
        const glm::mat3 r = glm::mat3_cast(limb.pose.rotation);
        glm::mat3 own(0.0f);
        for (int k = 0; k < 3; ++k) own[k][k] = limb.shape.momentsPerKg[k];
        inertia += limb.mass * (r * own * glm::transpose(r) + glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }
    const Vec3 counterSpin = glm::inverse(inertia) * angular;
    const Vec3 drift = momentum / mass;
    for (size_t i = 0; i < limbs_.size(); ++i)
        pinChange_[i] -= drift + glm::cross(counterSpin, limbs_[i].pose * limbs_[i].shape.centre - centre);
    return counterSpin;
}

JointSolverSettings Puppet::JointSettings() const { return {std::max(1, solverIterationCount), kJointErp}; }

void Puppet::ApplyIterations(PhysicsWorld& world) {
    // Given to the bodies, the settings reach every joint on them: the puppet's own and the grab
    // joints the game adds, so the whole loop is solved alike.
    const JointSolverSettings settings = JointSettings();
    if (settings == applied_) return;
    for (const Limb& limb : limbs_) world.SetBodyJointSettings(limb.id, settings);
    applied_ = settings;
}

void Puppet::Fields(FieldList<Puppet>& f) {
    f("m_Target", &Puppet::m_Target);
    f("pinWeight", &Puppet::pinWeight);
    f("muscleWeight", &Puppet::muscleWeight);
    f("muscleSpring", &Puppet::muscleSpring);
    f("solverIterationCount", &Puppet::solverIterationCount);
    f("state", &Puppet::state);
    f("layer", &Puppet::layer);
}

}  // namespace engine
