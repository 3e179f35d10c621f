// One rigid body: builds its shape and Bullet body and keeps its flags consistent.
#include "platform/physics/PhysicsBody.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/BulletMath.h"

namespace engine {

namespace {

// Turns a body description into a Bullet shape and rigid body, then translates between the owner's
// origin pose and Bullet's centre pose through one fixed offset. Mass and the kinematic flag
// together decide the motion type, and SetMassAndKinematic is where Bullet's mass, inertia, flags
// and activation are brought in line with it. The constructor goes through the same setters that
// later changes use, so both follow the same rules.
constexpr float kBoxMargin = 0.04f;  // m, Bullet's default, shrunk for thin boxes

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc) {
    switch (desc.type) {
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(desc.radius);
        case ShapeType::Capsule: {
            // The height includes both round ends, while Bullet wants only the part between them:
            // height 2 and radius 0.5 give 1. A height below twice the radius gives 0, which
            // leaves a sphere.
            const float cylinder = std::max(0.0f, desc.height - 2.0f * desc.radius);
            if (desc.axis == Axis::X) return std::make_unique<btCapsuleShapeX>(desc.radius, cylinder);
            if (desc.axis == Axis::Z) return std::make_unique<btCapsuleShapeZ>(desc.radius, cylinder);
            return std::make_unique<btCapsuleShape>(desc.radius, cylinder);
        }
        case ShapeType::Box:
            break;
    }
    auto box = std::make_unique<btBoxShape>(ToBt(desc.halfExtents));
    const glm::vec3& h = desc.halfExtents;
    // At most a quarter of the smallest half extent: 0.1 gives a margin of 0.025, while 0.16 and
    // above keep 0.04.
    box->setMargin(std::min(kBoxMargin, 0.25f * std::min({h.x, h.y, h.z})));
    return box;
}

btVector3 FactorOf(const glm::bvec3& frozen) { return btVector3(!frozen.x, !frozen.y, !frozen.z); }

}  // namespace

PhysicsBody::PhysicsBody(const BodyDesc& desc, BodyId id, uint32_t serial)
    : id_(id),
      serial_(serial),
      shape_(MakeShape(desc.shape)),
      centreOffset_(btQuaternion::getIdentity(), ToBt(desc.shape.centre)),
      mass_(desc.mass),
      kinematic_(desc.kinematic),
      trigger_(desc.trigger),
      tag_(desc.tag),
      user_(desc.user) {
    // Built with mass 0 as a placeholder; SetMassAndKinematic below puts in the real mass, inertia
    // and flags, and needs both shape_ and rigid_ to exist.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_.get());
    info.m_startWorldTransform = CentreTransform(desc.position, desc.rotation);
    info.m_friction = desc.friction;
    info.m_restitution = desc.restitution;
    info.m_linearDamping = desc.linearDamping;
    info.m_angularDamping = desc.angularDamping;
    rigid_ = std::make_unique<btRigidBody>(info);
    rigid_->setUserPointer(this);
    rigid_->setUserIndex(desc.layer);
    if (trigger_) rigid_->setCollisionFlags(rigid_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    SetMassAndKinematic(desc.mass, desc.kinematic);
    SetCcdRadius(desc.ccdRadius);
    // The flag has to be set before the body joins a world, because Bullet hands its gravity to
    // moving bodies when they are added.
    if (!desc.useGravity) SetUseGravity(false, btVector3(0, 0, 0));
}

PhysicsBody::~PhysicsBody() = default;

glm::vec3 PhysicsBody::Position() const {
    const btTransform& t = rigid_->getWorldTransform();
    // Undoes CentreTransform: with centre (0, 1, 0), no rotation and Bullet's origin at (0, 3, 0),
    // the body's origin is (0, 2, 0).
    return ToGlm(t.getOrigin() - t.getBasis() * centreOffset_.getOrigin());
}

glm::quat PhysicsBody::Rotation() const { return ToGlm(rigid_->getWorldTransform().getRotation()); }

btTransform PhysicsBody::CentreTransform(const glm::vec3& position, const glm::quat& rotation) const {
    return ToBt(position, glm::normalize(rotation)) * centreOffset_;
}

PhysicsBody::Motion PhysicsBody::GetMotion() const {
    // Tested before the mass, so a kinematic body is never dynamic however heavy it is.
    if (kinematic_) return Motion::Kinematic;
    return mass_ > 0.0f ? Motion::Dynamic : Motion::Static;
}

void PhysicsBody::SetMassAndKinematic(float mass, bool kinematic) {
    mass_ = std::max(0.0f, mass);
    kinematic_ = kinematic;
    const bool dynamic = GetMotion() == Motion::Dynamic;
    btVector3 inertia(0, 0, 0);
    if (dynamic) shape_->calculateLocalInertia(mass_, inertia);
    // Bullet sees mass 0 for a kinematic body, while mass_ keeps the real value for when it turns
    // dynamic again.
    rigid_->setMassProps(dynamic ? mass_ : 0.0f, inertia);
    rigid_->updateInertiaTensor();

    // Comes after setMassProps, which marks a body of mass 0 as static itself. Other bits, such as
    // a trigger's no-response flag, are kept.
    int flags = rigid_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else if (!dynamic) flags |= btCollisionObject::CF_STATIC_OBJECT;
    rigid_->setCollisionFlags(flags);
    if (GetMotion() == Motion::Static) {
        rigid_->setLinearVelocity(btVector3(0, 0, 0));
        rigid_->setAngularVelocity(btVector3(0, 0, 0));
    }
    // A sleeping body ignores impulses and is skipped when moved.
    rigid_->forceActivationState(GetMotion() == Motion::Static ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

void PhysicsBody::SetFreezePosition(const glm::bvec3& frozen) {
    rigid_->setLinearFactor(FactorOf(frozen));
    // The factor only scales later forces and impulses, so speed already held along a frozen axis
    // has to be removed here.
    rigid_->setLinearVelocity(rigid_->getLinearVelocity() * LinearFactor());
}

void PhysicsBody::SetFreezeRotation(const glm::bvec3& frozen) {
    rigid_->setAngularFactor(FactorOf(frozen));
    rigid_->setAngularVelocity(rigid_->getAngularVelocity() * AngularFactor());
}

void PhysicsBody::SetUseGravity(bool use, const btVector3& worldGravity) {
    const int flags = rigid_->getFlags();
    // The flag keeps a later change of the world's gravity from overwriting the zero set here.
    rigid_->setFlags(use ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    rigid_->setGravity(use ? worldGravity : btVector3(0, 0, 0));
}

void PhysicsBody::SetCcdRadius(float radius) {
    // A radius of 0.5 sweeps a 0.4 sphere once the body moves more than 0.5 in a step; 0 turns the
    // sweep off.
    rigid_->setCcdMotionThreshold(radius);
    rigid_->setCcdSweptSphereRadius(0.8f * radius);
}

}  // namespace engine
