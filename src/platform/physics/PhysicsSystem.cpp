// Transform sync around the step, and the delivery of trigger and collision notices.
#include "platform/physics/PhysicsSystem.h"

#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"

namespace engine {
namespace {
// Keeps game transforms and simulated bodies in agreement around each step, and turns the world's
// events into component callbacks. SyncIn pushes transforms that differ from the pose last synced,
// the world steps, SyncOut writes dynamic bodies back and records that pose, and Deliver runs last
// so handlers see the new poses. Colliders, joints and components are held through Ref and checked
// before use, since any of them may be destroyed in between. The Physics shorthands reach the
// running system through one global pointer and fall back to a harmless result when there is none.
PhysicsSystem* g_current = nullptr;
// Index 3 with generation 2 gives 0x300000002. The generation is part of the key, so an old handle
// does not find the collider that now uses its slot.
uint64_t Key(BodyId b) { return (static_cast<uint64_t>(b.index) << 32) | b.generation; }
bool Moved(const Vec3& a, const Vec3& b, const Quat& qa, const Quat& qb) {
    // q and -q are the same rotation, so only the size of the dot product counts. The small
    // tolerances keep rounding from passing as a move.
    return glm::any(glm::greaterThan(glm::abs(a - b), Vec3(1e-6f))) || std::abs(std::abs(glm::dot(qa, qb)) - 1.0f) > 1e-7f;
}
}  // namespace

PhysicsSystem::PhysicsSystem() {
    assert(!g_current && "one physics system at a time");
    g_current = this;
}
PhysicsSystem::~PhysicsSystem() { g_current = nullptr; }
PhysicsSystem* PhysicsSystem::Current() { return g_current; }

BodyId PhysicsSystem::CreateBody(Collider& collider, const BodyDesc& desc) {
    BodyId id = world_.CreateBody(desc);
    colliders_[Key(id)] = Ref<Collider>(&collider);
    order_.emplace_back(&collider);
    return id;
}

void PhysicsSystem::DestroyBody(Collider& collider) {
    // The collider must still hold its handle here, as both the world and the map are cleaned up
    // with it.
    const BodyId id = collider.body_;
    world_.DestroyBody(id);
    colliders_.erase(Key(id));
    // Entries whose collider is already gone are dropped on the same pass.
    std::erase_if(order_, [&](const Ref<Collider>& c) { return c.Get() == &collider || !c; });
}

Collider* PhysicsSystem::ColliderOf(BodyId body) const {
    auto it = colliders_.find(Key(body));
    return it == colliders_.end() ? nullptr : it->second.Get();
}

void PhysicsSystem::AddJoint(ConfigurableJoint& joint) { joints_.emplace_back(&joint); }
void PhysicsSystem::RemoveJoint(ConfigurableJoint& joint) {
    std::erase_if(joints_, [&](const Ref<ConfigurableJoint>& j) { return j.Get() == &joint || !j; });
}

void PhysicsSystem::PhysicsStep() {
    SyncIn();
    world_.Step();
    SyncOut();
    Deliver();
}

// Transforms that the game moved since the last step move their bodies: kinematic ones smoothly,
// the others by a teleport.
void PhysicsSystem::SyncIn() {
    for (auto& ref : order_) {
        Collider* c = ref.Get();
        if (!c || !c->body_) continue;
        const Vec3 p = c->transform().position();
        const Quat q = c->transform().rotation();
        // SyncOut stores the pose it wrote, so simulation results are not mistaken for a move by
        // the game and teleported back in.
        if (!Moved(p, c->lastPosition_, q, c->lastRotation_)) continue;
        if (world_.IsKinematic(c->body_)) world_.MoveKinematic(c->body_, p, q);
        else {
            // Each call keeps the other half of the body's current pose, so the two together give
            // the full new pose.
            world_.SetPosition(c->body_, p);
            world_.SetRotation(c->body_, q);
        }
        c->lastPosition_ = p;
        c->lastRotation_ = q;
    }
    // Dead joints go first, because the loop below uses each entry without checking it.
    std::erase_if(joints_, [](const Ref<ConfigurableJoint>& j) { return !j; });
    for (auto& j : joints_) j->Apply();
}

std::vector<Vec3> PhysicsSystem::BodyPositions() const {
    std::vector<Vec3> positions;
    positions.reserve(order_.size());
    for (const auto& ref : order_)
        if (const Collider* c = ref.Get(); c && c->body_) positions.push_back(world_.GetPosition(c->body_));
    return positions;
}

void PhysicsSystem::SyncOut() {
    for (auto& ref : order_) {
        Collider* c = ref.Get();
        // For static and kinematic bodies the transform leads, so nothing is written back to it.
        if (!c || !c->body_ || world_.GetMass(c->body_) <= 0.0f || world_.IsKinematic(c->body_)) continue;
        RigidBody* rb = c->attachedRigidbody();
        // Only the collider that the rigid body names as its shape may drive the transform.
        if (!rb || rb->shapeCollider() != c) continue;
        const Vec3 p = world_.GetPosition(c->body_);
        const Quat q = world_.GetRotation(c->body_);
        c->transform().SetPosition(p);
        c->transform().SetRotation(q);
        // Read back from the transform rather than copied from p and q, so SyncIn compares with
        // exactly what the transform reports.
        c->lastPosition_ = c->transform().position();
        c->lastRotation_ = c->transform().rotation();
    }
}

void PhysicsSystem::Deliver() {
    // Copied: handlers may destroy bodies, which changes the world's event list.
    const std::vector<PhysicsEvent> events = world_.Events();
    for (const PhysicsEvent& e : events) {
        const bool exit = e.kind == PhysicsEventKind::TriggerExit || e.kind == PhysicsEventKind::CollisionExit;
        Collider* self = ColliderOf(e.self);
        Collider* other = ColliderOf(e.other);
        // An exit still reaches the survivor of a pair whose other side has gone.
        if (!self || (!other && !exit)) continue;
        Ref<Collider> selfRef(self), otherRef(other);
        std::vector<Ref<Component>> targets;
        // Gathered up front, since a handler may add or remove components while the event is going
        // round.
        for (auto& comp : self->gameObject().components()) targets.emplace_back(comp.get());
        Collision collision;
        // Only collision Enter and Exit need this data. Trigger callbacks take the collider alone,
        // and a collision Stay is not passed on at all.
        if (other && (e.kind == PhysicsEventKind::CollisionEnter || e.kind == PhysicsEventKind::CollisionExit)) {
            collision.collider = other;
            collision.gameObject = &other->gameObject();
            collision.rigidbody = other->attachedRigidbody();
            // Read after the step, so the solver has already acted on them. With the other body at
            // rest and self moving at 3 along x, the result is -3 along x.
            const Vec3 vo = world_.GetLinearVelocity(e.other), vs = world_.GetLinearVelocity(e.self);
            collision.relativeVelocity = vo - vs;
            for (const ContactPoint& p : e.Contacts()) collision.contacts.push_back(p);
        }
        for (auto& t : targets) {
            Component* c = t.Get();
            // Checked again for every component: an earlier handler may have destroyed this one,
            // disabled it or removed the notified collider.
            if (!c || !selfRef || !c->IsActiveAndEnabled()) continue;
            // A handler may destroy the other side: what is left to hear of it is its exit.
            if (other && !otherRef) {
                if (!exit) break;
                // The remaining components still get the exit, with a null collider or an empty
                // Collision in place of the lost side.
                other = nullptr;
                collision = Collision{};
            }
            switch (e.kind) {
                case PhysicsEventKind::TriggerEnter: c->OnTriggerEnter(*other); break;
                case PhysicsEventKind::TriggerStay: c->OnTriggerStay(*other); break;
                case PhysicsEventKind::TriggerExit: c->OnTriggerExit(other); break;
                case PhysicsEventKind::CollisionEnter: c->OnCollisionEnter(collision); break;
                case PhysicsEventKind::CollisionExit: c->OnCollisionExit(collision); break;
                default: break;
            }
        }
    }
}

// ---- shorthands -----------------------------------------------------------------------------

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Does nothing unless both colliders have a body at the time of the call.
    if (auto* ps = PhysicsSystem::Current(); ps && a.body() && b.body()) ps->World().IgnoreCollision(a.body(), b.body(), ignore);
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* ps = PhysicsSystem::Current()) ps->World().SetLayerCollision(a, b, !ignore);
}
void Physics::SetGravity(const Vec3& g) {
    if (auto* ps = PhysicsSystem::Current()) ps->World().SetGravity(g);
}
Vec3 Physics::gravity() {
    auto* ps = PhysicsSystem::Current();
    // Without a system this gives the same gravity that a new PhysicsWorld starts with.
    return ps ? ps->World().Gravity() : Vec3(0, -9.81f, 0);
}
void Physics::SetSolverIterations(int count) {
    if (auto* ps = PhysicsSystem::Current()) ps->World().SetSolverIterations(count);
}
int Physics::solverIterations() {
    auto* ps = PhysicsSystem::Current();
    return ps ? ps->World().SolverIterations() : 0;
}
std::optional<RaycastHit> Physics::Raycast(const Vec3& from, const Vec3& direction, float maxDistance, uint32_t mask) {
    auto* ps = PhysicsSystem::Current();
    // A zero direction cannot be normalised, so it counts as a miss.
    if (!ps || glm::length(direction) <= 0.0f) return std::nullopt;
    // Only the heading of the direction matters: (0, 0, 2) with a distance of 10 ends 10 m away,
    // not 20.
    auto hit = ps->World().Raycast(from, from + glm::normalize(direction) * maxDistance, mask);
    if (!hit) return std::nullopt;
    return RaycastHit{ps->ColliderOf(hit->body), hit->point, hit->normal, hit->distance};
}

}  // namespace engine
