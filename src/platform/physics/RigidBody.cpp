// RigidBody settings go to the body of its shape collider when there is one.
#include "platform/physics/RigidBody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {
namespace {
// Gives the other methods their way into the simulation. It returns null when there is no current
// physics system, no enabled collider, or a collider that has no body yet. `body` is written only
// on success, so callers test the pointer before they use the id.
PhysicsWorld* WorldOf(const RigidBody& rb, BodyId& body) {
    PhysicsSystem* ps = PhysicsSystem::Current();
    Collider* c = rb.shapeCollider();
    if (!ps || !c || !c->body()) return nullptr;
    body = c->body();
    return &ps->World();
}
}  // namespace

// Components are tried in the order the object holds them and the first enabled collider wins, so
// a disabled one ahead of it is passed over. A null result makes WorldOf fail, and the setters
// then only store their values.
Collider* RigidBody::shapeCollider() const {
    return shapeCollider_.Get([this]() -> Collider* {
        for (auto& component : gameObject().components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->enabled()) return c;
        return nullptr;
    });
}

void RigidBody::Awake() {
    // A collider that woke first made a static body: make it again as this body's shape.
    if (Collider* c = shapeCollider()) c->Rebuild();
}

// The field is stored before the body is looked up, so the value is kept even with no body.
// AddForce also scales by this stored mass.
void RigidBody::SetMass(float kg) {
    mass_ = kg;
    BodyId b;
    if (auto* w = WorldOf(*this, b)) w->SetMass(b, kg);
}

void RigidBody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    BodyId b;
    if (auto* w = WorldOf(*this, b)) w->SetKinematic(b, kinematic);
}

void RigidBody::SetUseGravity(bool use) {
    useGravity_ = use;
    BodyId b;
    if (auto* w = WorldOf(*this, b)) w->SetUseGravity(b, use);
}

// The flags are stored first because ApplyConstraints reads them from the field.
void RigidBody::SetConstraints(int32_t c) {
    constraints_ = c;
    ApplyConstraints();
}

void RigidBody::ApplyConstraints() {
    BodyId b;
    if (auto* w = WorldOf(*this, b)) {
        const int32_t c = constraints_;
        // Each mask leaves zero or the flag's own bit. With constraints 10 (2 + 8) the three
        // values are 2, 0 and 8, so x and z are frozen and y is free. All axes are sent each time,
        // so clearing a flag releases its axis.
        w->SetFreezePosition(b, {c & FreezePositionX, c & FreezePositionY, c & FreezePositionZ});
        w->SetFreezeRotation(b, {c & FreezeRotationX, c & FreezeRotationY, c & FreezeRotationZ});
        w->SetMaxAngularVelocity(b, maxAngularVelocity_);
    }
}

void RigidBody::SetDrag(float linear, float angular) {
    drag_ = linear;
    angularDrag_ = angular;
    BodyId b;
    if (auto* w = WorldOf(*this, b)) w->SetDamping(b, linear, angular);
}

void RigidBody::SetMaxAngularVelocity(float limit) {
    maxAngularVelocity_ = limit;
    BodyId b;
    if (auto* w = WorldOf(*this, b)) w->SetMaxAngularVelocity(b, limit);
}

Vec3 RigidBody::velocity() const {
    BodyId b;
    auto* w = WorldOf(*this, b);
    return w ? w->GetLinearVelocity(b) : Vec3(0.0f);
}
// Infinity is refused as well as NaN. One flag covers velocity, spin and force, so after the first
// refusal of any kind the later ones are dropped silently.
bool RigidBody::Finite(const char* what, const Vec3& v) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    if (!refusedNonFinite_) {
        refusedNonFinite_ = true;
        Debug::LogError(gameObject().Path() + ": the body refused a " + what + " that is not a number");
    }
    return false;
}

// A refused value leaves the body's present velocity as it was. The check comes before the lookup,
// so a bad value is reported even when there is no body.
void RigidBody::SetVelocity(const Vec3& v) {
    if (!Finite("velocity", v)) return;
    BodyId b;
    if (auto* w = WorldOf(*this, b)) w->SetLinearVelocity(b, v);
}
Vec3 RigidBody::angularVelocity() const {
    BodyId b;
    auto* w = WorldOf(*this, b);
    return w ? w->GetAngularVelocity(b) : Vec3(0.0f);
}
void RigidBody::SetAngularVelocity(const Vec3& v) {
    if (!Finite("angular velocity", v)) return;
    BodyId b;
    if (auto* w = WorldOf(*this, b)) w->SetAngularVelocity(b, v);
}
// Without a body the transform answers instead, whereas the velocity getters answer zero.
Vec3 RigidBody::position() const {
    BodyId b;
    auto* w = WorldOf(*this, b);
    return w ? w->GetPosition(b) : transform().position();
}
Quat RigidBody::rotation() const {
    BodyId b;
    auto* w = WorldOf(*this, b);
    return w ? w->GetRotation(b) : transform().rotation();
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (!Finite("force", force)) return;
    BodyId b;
    auto* w = WorldOf(*this, b);
    // A kinematic body ignores forces in every mode.
    if (!w || isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: w->AddForce(b, force); break;
        // Multiplying by mass makes the result independent of it: at 2 kg, an acceleration of 3
        // becomes a force of 6, which moves the body at 3 again.
        case ForceMode::Acceleration: w->AddForce(b, force * mass_); break;
        case ForceMode::Impulse: w->ApplyImpulse(b, force); break;
        // The same scaling for an instant change: at 2 kg, a change of 3 m/s needs an impulse of
        // 6.
        case ForceMode::VelocityChange: w->ApplyImpulse(b, force * mass_); break;
    }
}

// Settings with a setter go through it, so a value set through the table (a file, the puppet
// builder) also reaches a body that already exists.
void RigidBody::Fields(FieldList<RigidBody>& f) {
    f("mass", &RigidBody::mass_, &RigidBody::SetMass);
    f("isKinematic", &RigidBody::isKinematic_, &RigidBody::SetKinematic);
    f("useGravity", &RigidBody::useGravity_, &RigidBody::SetUseGravity);
    f("constraints", &RigidBody::constraints_, &RigidBody::SetConstraints);
    f("drag", &RigidBody::drag_);
    f("angularDrag", &RigidBody::angularDrag_);
    f("maxAngularVelocity", &RigidBody::maxAngularVelocity_, &RigidBody::SetMaxAngularVelocity);
    f("continuous", &RigidBody::continuous_);
}

}  // namespace engine
