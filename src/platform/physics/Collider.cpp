// Colliders make their Bullet body from their shape, their object's pose and scale, and the RigidBody.
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

namespace engine {

// Gathers an object's shape, pose and settings into a BodyDesc when the collider is enabled, and
// has the PhysicsSystem make a body from it. WorldShape takes the object's scale without its sign
// and hands it to the subclass's Shape, which returns metres. Mass and motion settings come from
// the RigidBody only when it names this collider as its shape. Disabling destroys the body, and
// Rebuild is the two run in turn.
RigidBody* Collider::attachedRigidbody() const {
    return attachedRigidbody_.Get([this] { return gameObject().GetComponent<RigidBody>(); });
}

void Collider::OnEnable() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    // A collider that already has a body keeps it, so a repeated enable makes no second one.
    if (!ps || body_) return;
    BodyDesc d;
    d.shape = WorldShape();
    d.position = transform().position();
    d.rotation = transform().rotation();
    d.trigger = isTrigger;
    d.layer = gameObject().layer;
    d.tag = gameObject().tag;
    d.friction = friction;
    d.restitution = bounciness;
    // For other colliders the mass stays 0, which makes their bodies static.
    if (RigidBody* rb = attachedRigidbody(); rb && rb->shapeCollider() == this) {
        d.mass = rb->mass();
        d.kinematic = rb->isKinematic();
        d.useGravity = rb->useGravity();
        d.linearDamping = rb->drag();
        d.angularDamping = rb->angularDrag();
        if (rb->continuous()) d.ccdRadius = std::min({d.shape.radius, d.shape.halfExtents.x, d.shape.halfExtents.y});
    }
    lastPosition_ = d.position;
    lastRotation_ = d.rotation;
    body_ = ps->CreateBody(*this, d);
    // Has to follow CreateBody: BodyDesc has no field for constraints, so they are applied to the
    // finished body.
    if (RigidBody* rb = attachedRigidbody(); rb && rb->shapeCollider() == this) rb->ApplyConstraints();
}

void Collider::OnDisable() {
    if (PhysicsSystem* ps = PhysicsSystem::Current(); ps && body_) ps->DestroyBody(*this);
    // Cleared even without a physics system, as OnEnable would otherwise take the old handle for a
    // living body.
    body_ = {};
}

ShapeDesc Collider::WorldShape() const {
    const Vec3 scale = glm::abs(transform().lossyScale());
    ShapeDesc shape = Shape(scale);
    shape.centre = center * scale;
    return shape;
}

void Collider::Rebuild() {
    // Without this a rebuild would give a disabled collider a body.
    if (!body_) return;
    OnDisable();
    OnEnable();
}

ShapeDesc BoxCollider::Shape(const Vec3& scale) const {
    ShapeDesc s;
    s.type = ShapeType::Box;
    // Half of the scaled size: size 1 at scale 4 gives 2 m. The 1 mm floor keeps a flat or
    // zero-sized box from having no thickness.
    s.halfExtents = glm::max(size * scale * 0.5f, Vec3(0.001f));
    return s;
}

ShapeDesc SphereCollider::Shape(const Vec3& scale) const {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    // A sphere can't stretch, so the largest axis counts: radius 0.5 at scale (1, 3, 2) gives 1.5
    // m.
    s.radius = std::max(0.001f, radius * std::max({scale.x, scale.y, scale.z}));
    return s;
}

ShapeDesc CapsuleCollider::Shape(const Vec3& scale) const {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    // Keeps an out-of-range direction from indexing past the scale's three components.
    const int axis = std::clamp(direction, 0, 2);
    s.axis = static_cast<Axis>(axis);
    const float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
    s.radius = std::max(0.001f, radius * across);
    // The height includes both caps, so it is at least two radii. Radius 0.5 and height 2 along y
    // at scale (3, 1, 1) give radius 1.5 and height 3, a sphere.
    s.height = std::max(2.0f * s.radius, height * scale[axis]);
    return s;
}

void BoxCollider::Fields(FieldList<BoxCollider>& f) {
    BaseFields(f);
    f("size", &BoxCollider::size);
}

void SphereCollider::Fields(FieldList<SphereCollider>& f) {
    BaseFields(f);
    f("radius", &SphereCollider::radius);
}

void CapsuleCollider::Fields(FieldList<CapsuleCollider>& f) {
    BaseFields(f);
    f("radius", &CapsuleCollider::radius);
    f("height", &CapsuleCollider::height);
    f("direction", &CapsuleCollider::direction);
}

}  // namespace engine
