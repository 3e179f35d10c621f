// The rigid body world over Bullet's discrete dynamics world.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

// The desktop and the browser run one simulation: Bullet in single precision on its scalar paths.
#if defined(BT_USE_DOUBLE_PRECISION) || defined(BT_USE_SSE) || defined(BT_USE_NEON)
#error "Bullet must be built in single precision without SIMD paths (src/platform/physics/bullet)"
#endif

#include "platform/physics/BulletMath.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerFilter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsJoint.h"

namespace engine {

namespace {

// The smaller serial goes in the high half, so the key does not depend on argument order: serials
// 7 and 3 give 3 << 32 | 7 either way round. The cast comes before the shift because shifting a
// 32-bit value by 32 is undefined.
uint64_t SerialPair(const PhysicsBody& a, const PhysicsBody& b) {
    const uint32_t lo = std::min(a.Serial(), b.Serial());
    const uint32_t hi = std::max(a.Serial(), b.Serial());
    return static_cast<uint64_t>(lo) << 32 | hi;
}

// Out-of-range layers snap to the nearest valid one (-3 becomes 0), which keeps the 1u << layer
// shifts below in range.
int ClampLayer(int layer) { return std::clamp(layer, 0, LayerFilter::kLayers - 1); }

// Closest hit that honours the layer mask and can skip triggers.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3& from, const btVector3& to, uint32_t layerMask, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {
        // Bullet tests group against mask both ways. With all group bits set, the body's side of
        // the test passes and the layer mask alone decides: mask 0b100 lets through bodies of
        // layer 2.
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = static_cast<int>(layerMask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        return hitTriggers || !PhysicsBody::From(static_cast<const btCollisionObject*>(proxy->m_clientObject))->Trigger();
    }
    bool hitTriggers;
};

}  // namespace

// The members are built in the order the header declares them, because the dispatcher and the
// world keep raw pointers to the ones before. Destruction runs in reverse, so the world goes
// before the solver, filter and broadphase it points to.
PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<LayerFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      tracker_(std::make_unique<ContactTracker>()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // The final true asks for the callback before the tick's work rather than after it. The `this`
    // passed here is what OnPreTick reads back as the world's user info, so the object must stay
    // at one address.
    world_->setInternalTickCallback(&PhysicsWorld::OnPreTick, this, true);
}

// bodies_ and joints_ are declared after world_ and so are destroyed before it, which is why they
// are detached here. Constraints leave first because they refer to the rigid bodies.
PhysicsWorld::~PhysicsWorld() {
    // Bullet's world would touch its objects on the way out: take them out first.
    joints_.ForEach([&](PhysicsJoint& joint) { world_->removeConstraint(&joint.Constraint()); });
    bodies_.ForEach([&](PhysicsBody& body) { world_->removeRigidBody(&body.Rigid()); });
}

// Destroys made between steps have left their Exits in pendingExits_; the swap puts these at the
// front of the new event list, and Collect appends the step's own events at the end.
void PhysicsWorld::Step() {
    events_.swap(pendingExits_);
    pendingExits_.clear();
    stepping_ = true;
    // Step length and fixed tick are equal, so Bullet runs one substep and carries no time over:
    // 0.02 / 0.02 = 1, remainder 0. OnPreTick therefore fires once per Step.
    world_->stepSimulation(kStep, 1, kStep);
    stepping_ = false;
    // Deferred changes come before the two passes below, so that a body destroyed during the step
    // is already off their lists, and one made dynamic has lost its move target and is not snapped
    // to it.
    ApplyDeferredChanges();
    FinishKinematicMoves();
    LimitSpins();
    tracker_->Collect(*dispatcher_, events_);
}

// Returns true when the change was queued, and the caller must then stop; false means no step is
// running and the caller does the work itself. Queued closures should hold ids rather than
// pointers, since an earlier change may have destroyed the object by the time they run.
template <class Change>
bool PhysicsWorld::DeferredWhileStepping(Change&& change) {
    if (!stepping_) return false;
    afterStep_.emplace_back(std::forward<Change>(change));
    return true;
}

void PhysicsWorld::ApplyDeferredChanges() {
    if (afterStep_.empty()) return;
    std::vector<std::function<void()>> changes;
    // The list is emptied before the changes run, so the loop does not walk a vector that could be
    // appended to. stepping_ is already false here, so replayed calls such as DestroyBody take
    // effect at once instead of queueing again.
    changes.swap(afterStep_);
    for (auto& change : changes) change();
    // Partners of bodies destroyed during the step hear their Exits with this step's events.
    events_.insert(events_.end(), pendingExits_.begin(), pendingExits_.end());
    // The Exits have just been copied into this step's events; left here, they would be delivered
    // a second time by the next Step.
    pendingExits_.clear();
}

// Scales the spin down without turning its axis: with a limit of 7 and w = (0, 14, 0), 196 > 49,
// so w is multiplied by 7 / 14 and becomes (0, 7, 0). Listed bodies have a limit above zero, so
// w.length() cannot be zero in the division. Find is not checked because DestroyBody takes the id
// off the list.
void PhysicsWorld::LimitSpins() {
    for (BodyId id : spinLimitedBodies_) {
        PhysicsBody& body = *bodies_.Find(id);
        const float limit = body.maxAngularVelocity;
        const btVector3 w = body.Rigid().getAngularVelocity();
        if (w.length2() > limit * limit) body.Rigid().setAngularVelocity(w * (limit / w.length()));
    }
}

void PhysicsWorld::OnPreTick(btDynamicsWorld* world, float dt) {
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    // Bullet would have a kinematic body jump to its target before the solver and so lead what it
    // carries by a step; it moves during the step instead, like a dynamic body.
    for (BodyId id : self->movingKinematics_) {
        PhysicsBody& body = *self->bodies_.Find(id);
        btRigidBody& rigid = body.Rigid();
        btVector3 linear;
        btVector3 angular;
        // The velocity is whatever covers the remaining way in one tick: a target 0.1 m away with
        // dt = 0.02 gives 5 m/s. The solver sees this speed and passes it on to touching and
        // jointed bodies.
        btTransformUtil::calculateVelocity(rigid.getWorldTransform(), body.moveTarget, dt, linear, angular);
        rigid.setLinearVelocity(linear);
        rigid.setAngularVelocity(angular);
    }
    // The callback runs after the kinematic velocities are set, so it can read them, and before
    // the force caps, so drives and targets it changes are capped in this same tick.
    if (self->preTick_) self->preTick_(dt);
    for (JointId id : self->cappedJoints_) self->joints_.Find(id)->ApplyForceCaps();
}

// Bullet does not integrate kinematic bodies, so the velocity set in OnPreTick moved only their
// partners. The pose is written here, exactly on the target and free of rounding drift.
void PhysicsWorld::FinishKinematicMoves() {
    for (BodyId id : movingKinematics_) {
        PhysicsBody& body = *bodies_.Find(id);
        body.hasMoveTarget = false;
        body.Rigid().setWorldTransform(body.moveTarget);
        // With both transforms equal, Bullet derives zero velocity at the start of the next step,
        // so a body given no new target stands still.
        body.Rigid().setInterpolationWorldTransform(body.moveTarget);
        // The body moved after Bullet refreshed its bounds; without this, a ray cast before the
        // next step would test the old place.
        world_->updateSingleAabb(&body.Rigid());
    }
    movingKinematics_.clear();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) { world_->setGravity(ToBt(gravity)); }
glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(world_->getGravity()); }
void PhysicsWorld::SetSolverIterations(int count) { world_->getSolverInfo().m_numIterations = std::max(1, count); }
int PhysicsWorld::SolverIterations() const { return world_->getSolverInfo().m_numIterations; }
float PhysicsWorld::JointErp() const { return world_->getSolverInfo().m_erp; }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    a = ClampLayer(a);
    b = ClampLayer(b);
    // An unchanged setting returns early, sparing the walk over the bodies and the rebuilding of
    // their proxies.
    if (filter_->Collide(a, b) == collide) return;
    filter_->Set(a, b, collide);
    // Pairs are filtered when the broadphase makes them: remake those of the two layers.
    bodies_.ForEach([&](PhysicsBody& body) {
        if (body.Layer() == a || body.Layer() == b) world_->refreshBroadphaseProxy(&body.Rigid());
    });
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return filter_->Collide(ClampLayer(a), ClampLayer(b)); }

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    BodyDesc clamped = desc;
    clamped.layer = ClampLayer(desc.layer);
    // The body stores its own id, so the id is asked for before construction, and the Insert below
    // must follow with no other insertion in between.
    const BodyId id = bodies_.NextId();
    auto body = std::make_unique<PhysicsBody>(clamped, id, nextSerial_++);
    PhysicsBody& made = *body;
    bodies_.Insert(std::move(body));
    // The body is in bodies_ already, so its handle works at once; only joining Bullet's world
    // waits for the end of a running step.
    if (!DeferredWhileStepping([this, id] {
            if (PhysicsBody* b = bodies_.Find(id)) AddToWorld(*b);
        }))
        AddToWorld(made);
    return id;
}

// The group is the single bit of the layer (layer 3 gives 8), which ray masks are matched against.
// The mask accepts every group, leaving pairs of layers to the LayerFilter.
void PhysicsWorld::AddToWorld(PhysicsBody& body) {
    world_->addRigidBody(&body.Rigid(), static_cast<int>(1u << body.Layer()), -1);
}

void PhysicsWorld::DestroyBody(BodyId id) {
    PhysicsBody* body = bodies_.Find(id);
    // Destroying the same body twice during a step queues two calls; the second finds no body and
    // returns here.
    if (!body || DeferredWhileStepping([this, id] { DestroyBody(id); })) return;
    // A copy, because DestroyJoint erases the id from body->joints while this loop runs.
    const std::vector<JointId> joints = body->joints;
    for (JointId joint : joints) DestroyJoint(joint);
    // From here on the order matters: the ignores and the tracker still need the living body,
    // Bullet must let go of the rigid body before it is freed, and the id must leave both lists
    // because their loops dereference Find without a check.
    UnignoreAll(*body);
    tracker_->Forget(*body, pendingExits_);
    world_->removeRigidBody(&body->Rigid());
    std::erase(spinLimitedBodies_, id);
    std::erase(movingKinematics_, id);
    bodies_.Erase(id);
}

bool PhysicsWorld::IsValid(BodyId body) const { return bodies_.Find(body) != nullptr; }

glm::vec3 PhysicsWorld::GetPosition(BodyId id) const {
    const PhysicsBody* body = bodies_.Find(id);
    return body ? body->Position() : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::GetRotation(BodyId id) const {
    const PhysicsBody* body = bodies_.Find(id);
    // Identity rather than four zeros, so the result for a stale handle is still a usable
    // rotation.
    return body ? body->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Bullet keeps a body's transform at its centre of mass, so position and rotation are converted
// together. Changing one means passing the current value of the other; with an offset centre, a
// rotation also moves the centre.
void PhysicsWorld::SetPosition(BodyId id, const glm::vec3& position) {
    if (PhysicsBody* body = bodies_.Find(id)) Teleport(*body, body->CentreTransform(position, body->Rotation()));
}

void PhysicsWorld::SetRotation(BodyId id, const glm::quat& rotation) {
    if (PhysicsBody* body = bodies_.Find(id)) Teleport(*body, body->CentreTransform(body->Position(), rotation));
}

// hasMoveTarget and membership of movingKinematics_ change together; the flag saves searching the
// list.
void PhysicsWorld::CancelMove(PhysicsBody& body) {
    if (!body.hasMoveTarget) return;
    body.hasMoveTarget = false;
    std::erase(movingKinematics_, body.Id());
}

void PhysicsWorld::Teleport(PhysicsBody& body, const btTransform& transform) {
    // A move still pending would otherwise carry the body off to its old target in the next step.
    CancelMove(body);
    btRigidBody& rigid = body.Rigid();
    rigid.setWorldTransform(transform);
    // Bullet derives a kinematic body's velocity from the interpolation transform: no spike.
    rigid.setInterpolationWorldTransform(transform);
    // A body created during the step has no broadphase proxy until it joins the world, and so no
    // bounds to update.
    if (rigid.getBroadphaseHandle()) world_->updateSingleAabb(&rigid);
}

void PhysicsWorld::MoveKinematic(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
    PhysicsBody* body = bodies_.Find(id);
    if (!body) return;
    const btTransform transform = body->CentreTransform(position, rotation);
    if (!body->Kinematic()) return Teleport(*body, transform);
    // Several moves before one step list the body once, and the last target wins.
    if (!body->hasMoveTarget) movingKinematics_.push_back(id);
    body->hasMoveTarget = true;
    body->moveTarget = transform;
}

glm::vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    const PhysicsBody* body = bodies_.Find(id);
    return body ? ToGlm(body->Rigid().getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const glm::vec3& velocity) {
    // Bullet applies its linear factor to impulses but not in this setter, so it is multiplied in
    // here: a factor of (1, 0, 1) turns (1, 2, 3) into (1, 0, 3).
    if (PhysicsBody* body = bodies_.Find(id)) body->Rigid().setLinearVelocity(ToBt(velocity) * body->LinearFactor());
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const PhysicsBody* body = bodies_.Find(id);
    return body ? ToGlm(body->Rigid().getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& velocity) {
    if (PhysicsBody* body = bodies_.Find(id)) body->Rigid().setAngularVelocity(ToBt(velocity) * body->AngularFactor());
}

void PhysicsWorld::ApplyImpulse(BodyId id, const glm::vec3& impulse) {
    if (PhysicsBody* body = bodies_.Find(id)) {
        // Applying an impulse does not wake a sleeping body by itself. The velocity changes at
        // once: 10 N*s on 2 kg adds 5 m/s.
        body->Rigid().activate(true);
        body->Rigid().applyCentralImpulse(ToBt(impulse));
    }
}

void PhysicsWorld::AddForce(BodyId id, const glm::vec3& force) {
    if (PhysicsBody* body = bodies_.Find(id)) {
        body->Rigid().activate(true);
        // Forces add up until Bullet clears them at the end of the step: 10 N on 2 kg over one
        // 0.02 s step adds 0.1 m/s.
        body->Rigid().applyCentralForce(ToBt(force));
    }
}

float PhysicsWorld::GetMass(BodyId id) const {
    const PhysicsBody* body = bodies_.Find(id);
    return body ? body->Mass() : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    if (DeferredWhileStepping([this, id, mass] { SetMass(id, mass); })) return;
    if (PhysicsBody* body = bodies_.Find(id)) ChangeMotion(*body, mass, body->Kinematic());
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    const PhysicsBody* body = bodies_.Find(id);
    return body && body->Kinematic();
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    if (DeferredWhileStepping([this, id, kinematic] { SetKinematic(id, kinematic); })) return;
    if (PhysicsBody* body = bodies_.Find(id)) ChangeMotion(*body, body->Mass(), kinematic);
}

// A body that is dynamic before and after, say going from 2 kg to 5 kg, is changed in place. Other
// changes, such as a mass of 0 or a kinematic switch, take it out of the world and add it again.
void PhysicsWorld::ChangeMotion(PhysicsBody& body, float mass, bool kinematic) {
    const PhysicsBody::Motion before = body.GetMotion();
    const bool stillDynamic = before == PhysicsBody::Motion::Dynamic && !kinematic && mass > 0.0f;
    if (stillDynamic) return body.SetMassAndKinematic(mass, kinematic);
    // A body that is no longer kinematic must not keep a target, or the next step would drive it
    // there.
    if (!kinematic) CancelMove(body);
    // Bullet sorts bodies into static and moving ones when they are added.
    world_->removeRigidBody(&body.Rigid());
    body.SetMassAndKinematic(mass, kinematic);
    AddToWorld(body);
}

void PhysicsWorld::SetFreezePosition(BodyId id, const glm::bvec3& frozen) {
    if (PhysicsBody* body = bodies_.Find(id)) body->SetFreezePosition(frozen);
}

void PhysicsWorld::SetFreezeRotation(BodyId id, const glm::bvec3& frozen) {
    if (PhysicsBody* body = bodies_.Find(id)) body->SetFreezeRotation(frozen);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool use) {
    if (PhysicsBody* body = bodies_.Find(id)) body->SetUseGravity(use, world_->getGravity());
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
    if (PhysicsBody* body = bodies_.Find(id)) body->Rigid().setDamping(linear, angular);
}

void PhysicsWorld::SetMaxAngularVelocity(BodyId id, float limit) {
    PhysicsBody* body = bodies_.Find(id);
    if (!body) return;
    body->maxAngularVelocity = std::max(0.0f, limit);
    // Erasing first keeps the id from being listed twice when a limit is replaced, and drops it
    // when the limit becomes 0. Negative limits count as 0.
    std::erase(spinLimitedBodies_, id);
    if (body->maxAngularVelocity > 0.0f) spinLimitedBodies_.push_back(id);
}

void PhysicsWorld::SetCcdRadius(BodyId id, float radius) {
    if (PhysicsBody* body = bodies_.Find(id)) body->SetCcdRadius(radius);
}

int PhysicsWorld::GetLayer(BodyId id) const {
    const PhysicsBody* body = bodies_.Find(id);
    return body ? body->Layer() : 0;
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
    PhysicsBody* body = bodies_.Find(id);
    if (!body || body->Layer() == ClampLayer(layer)) return;
    body->SetLayer(ClampLayer(layer));
    // The refresh builds the new proxy from the group stored on the old one, so the new bit has to
    // be written first.
    body->Rigid().getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(1u << body->Layer());
    world_->refreshBroadphaseProxy(&body->Rigid());
}

bool PhysicsWorld::IsTrigger(BodyId id) const {
    const PhysicsBody* body = bodies_.Find(id);
    return body && body->Trigger();
}

const std::string& PhysicsWorld::GetTag(BodyId id) const {
    // The function returns a reference, so a stale handle needs a string that outlives the call.
    static const std::string kNone;
    const PhysicsBody* body = bodies_.Find(id);
    return body ? body->Tag() : kNone;
}

uint64_t PhysicsWorld::GetUser(BodyId id) const {
    const PhysicsBody* body = bodies_.Find(id);
    return body ? body->User() : 0;
}

// Bullet's flags change only when the count goes from 0 to 1 or back. After two ignores, the first
// undo leaves a count of 1 and returns; the second reaches 0, drops the entry and lets the pair
// collide. An undo without an ignore does nothing.
void PhysicsWorld::IgnoreCollision(BodyId a, BodyId b, bool ignore) {
    PhysicsBody* bodyA = bodies_.Find(a);
    PhysicsBody* bodyB = bodies_.Find(b);
    if (!bodyA || !bodyB || bodyA == bodyB) return;
    const uint64_t key = SerialPair(*bodyA, *bodyB);
    auto it = ignores_.find(key);
    if (ignore) {
        if (it != ignores_.end()) {
            ++it->second.count;
            return;
        }
        ignores_.emplace(key, Ignore{a, b, 1});
    } else {
        if (it == ignores_.end() || --it->second.count > 0) return;
        ignores_.erase(it);
    }
    // Bullet keeps an ignore list per object and skips the pair if either side lists the other, so
    // both sides are set and cleared together.
    bodyA->Rigid().setIgnoreCollisionCheck(&bodyB->Rigid(), ignore);
    bodyB->Rigid().setIgnoreCollisionCheck(&bodyA->Rigid(), ignore);
    ClearPairContacts(*bodyA, *bodyB);
}

// Drops the body's entries whatever their count. Bullet's ignore lists hold raw pointers, so a
// partner left uncleared would keep one to a freed body. Both bodies of an entry still exist here,
// since DestroyBody calls this before erasing.
void PhysicsWorld::UnignoreAll(PhysicsBody& body) {
    std::erase_if(ignores_, [&](const auto& entry) {
        const Ignore& pair = entry.second;
        if (pair.a != body.Id() && pair.b != body.Id()) return false;
        PhysicsBody& other = *bodies_.Find(pair.a == body.Id() ? pair.b : pair.a);
        other.Rigid().setIgnoreCollisionCheck(&body.Rigid(), false);
        body.Rigid().setIgnoreCollisionCheck(&other.Rigid(), false);
        return true;
    });
}

void PhysicsWorld::ClearPairContacts(PhysicsBody& a, PhysicsBody& b) {
    // Cached points would otherwise keep pushing the pair apart for many steps.
    if (!a.Rigid().getBroadphaseHandle() || !b.Rigid().getBroadphaseHandle()) return;
    btBroadphasePair* pair = broadphase_->getOverlappingPairCache()->findPair(a.Rigid().getBroadphaseHandle(),
                                                                              b.Rigid().getBroadphaseHandle());
    // A pair without an algorithm has not been through the narrow phase and has no contacts.
    // Below, the manifolds are emptied but not freed, as they belong to the algorithm.
    if (!pair || !pair->m_algorithm) return;
    btManifoldArray manifolds;
    pair->m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

JointId PhysicsWorld::CreateJoint(const JointDesc& desc) {
    PhysicsBody* a = bodies_.Find(desc.a);
    PhysicsBody* b = desc.b ? bodies_.Find(desc.b) : nullptr;
    // An unset desc.b means a joint to the world, while a set but stale one is refused, as is
    // joining a body to itself.
    if (!a || (desc.b && !b) || a == b) return {};
    // Moves the anchor from the body's frame to its centre of mass, where Bullet measures: with
    // the centre at (0, 0.2, 0), an anchor at (0, 0.5, 0) becomes (0, 0.3, 0). The axes are
    // normalized because only a unit quaternion is a pure rotation.
    const btTransform frameInA = a->CentreOffset().inverse() * ToBt(desc.anchor, glm::normalize(desc.axes));
    const btTransform anchor = a->Rigid().getWorldTransform() * frameInA;
    // The other side's anchor is wherever A's sits now. A world joint puts the world on the first
    // side, so its axes, offsets and angles are the body's against the world.
    auto joint = b ? std::make_unique<PhysicsJoint>(desc, a->Rigid(), b->Rigid(), frameInA,
                                                    b->Rigid().getWorldTransform().inverse() * anchor)
                   : std::make_unique<PhysicsJoint>(desc, btTypedConstraint::getFixedBody(), a->Rigid(), anchor, frameInA);
    const bool capped = joint->HasForceCap();
    PhysicsJoint& made = *joint;
    // Done before the joint enters the world, so its first solve already uses its bodies'
    // settings.
    InheritSettings(made);
    const JointId id = joints_.Insert(std::move(joint));
    if (!DeferredWhileStepping([this, id] {
            if (PhysicsJoint* j = joints_.Find(id)) AddJointToWorld(*j);
        }))
        AddJointToWorld(made);
    // Both bodies record the joint, so that DestroyBody can take it down and SetBodyJointSettings
    // can reach it.
    a->joints.push_back(id);
    if (b) b->joints.push_back(id);
    if (capped) cappedJoints_.push_back(id);
    return id;
}

void PhysicsWorld::AddJointToWorld(PhysicsJoint& joint) {
    PhysicsBody* a = bodies_.Find(joint.A());
    PhysicsBody* b = bodies_.Find(joint.B());
    // The second argument turns off collision between the two bodies; a joint to the world has no
    // second body to exempt. Contacts the pair already had are cleared next, or they would work
    // against the joint.
    world_->addConstraint(&joint.Constraint(), b != nullptr);
    if (a && b) ClearPairContacts(*a, *b);
}

void PhysicsWorld::DestroyJoint(JointId id) {
    PhysicsJoint* joint = joints_.Find(id);
    if (!joint || DeferredWhileStepping([this, id] { DestroyJoint(id); })) return;
    world_->removeConstraint(&joint->Constraint());
    for (BodyId bodyId : {joint->A(), joint->B()})
        if (PhysicsBody* body = bodies_.Find(bodyId)) std::erase(body->joints, id);
    // OnPreTick dereferences the ids in this list without a check, so the id must go before the
    // joint does.
    std::erase(cappedJoints_, id);
    joints_.Erase(id);
}

bool PhysicsWorld::IsValid(JointId joint) const { return joints_.Find(joint) != nullptr; }

void PhysicsWorld::SetJointAxis(JointId id, int axis, const JointAxis& motion) {
    PhysicsJoint* joint = joints_.Find(id);
    if (joint && axis >= 0 && axis < 6) joint->SetAxis(axis, motion);
}

void PhysicsWorld::SetJointDrive(JointId id, int axis, const JointDrive& drive) {
    PhysicsJoint* joint = joints_.Find(id);
    if (!joint || axis < 0 || axis >= 6) return;
    joint->SetDrive(axis, drive);
    // A new drive can add or remove the joint's only cap, so its entry is rebuilt: listed once if
    // some drive is capped, otherwise not at all.
    std::erase(cappedJoints_, id);
    if (joint->HasForceCap()) cappedJoints_.push_back(id);
}

void PhysicsWorld::SetJointTargetPosition(JointId id, const glm::vec3& offset) {
    if (PhysicsJoint* joint = joints_.Find(id))
        for (int i = 0; i < 3; ++i) joint->SetTarget(i, offset[i]);
}

// Angles x, y, z drive axes 3, 4, 5, hence the offset of 3.
void PhysicsWorld::SetJointTargetAngles(JointId id, const glm::vec3& angles) {
    if (PhysicsJoint* joint = joints_.Find(id))
        for (int i = 0; i < 3; ++i) joint->SetTarget(i + 3, angles[i]);
}

void PhysicsWorld::SetJointTargetRotation(JointId id, const glm::quat& relative) {
    SetJointTargetAngles(id, PhysicsJoint::EulerOf(relative));
}

glm::vec3 PhysicsWorld::GetJointAngles(JointId id) const {
    PhysicsJoint* joint = joints_.Find(id);
    return joint ? joint->Angles() : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::GetJointOffset(JointId id) const {
    PhysicsJoint* joint = joints_.Find(id);
    return joint ? joint->Offset() : glm::vec3(0.0f);
}

void PhysicsWorld::SetJointSolverIterations(JointId id, int count) {
    if (PhysicsJoint* joint = joints_.Find(id)) joint->SetSolverIterations(count);
}

void PhysicsWorld::SetBodyJointSettings(BodyId id, const JointSolverSettings& settings) {
    PhysicsBody* body = bodies_.Find(id);
    // Only the upper end of the ERP is clamped: 1.4 becomes 1, while a negative value passes
    // through because it means unset.
    const JointSolverSettings clamped{settings.iterations, std::min(settings.erp, 1.0f)};
    if (!body || body->jointSettings == clamped) return;
    body->jointSettings = clamped;
    // The settings are worked out again from both bodies rather than copied, since the body at the
    // other end has a say too.
    for (JointId joint : body->joints) InheritSettings(*joints_.Find(joint));
}

// The larger count wins, and the first body with an ERP set supplies it. If A has 20 iterations
// and no ERP and B has 30 and 0.4, the joint gets 30 and 0.4; had A set 0.3, it would get 30 and
// 0.3.
void PhysicsWorld::InheritSettings(PhysicsJoint& joint) {
    JointSolverSettings inherited;
    for (BodyId id : {joint.A(), joint.B()})
        if (const PhysicsBody* body = bodies_.Find(id)) {
            inherited.iterations = std::max(inherited.iterations, body->jointSettings.iterations);
            if (inherited.erp < 0.0f) inherited.erp = body->jointSettings.erp;
        }
    joint.SetInheritedSettings(inherited);
}

JointSolverSettings PhysicsWorld::GetJointSettings(JointId id) const {
    const PhysicsJoint* joint = joints_.Find(id);
    if (!joint) return {};
    JointSolverSettings s = joint->Settings();
    // A count of 0 means unset, but an ERP of 0 is a real value, so the two tests differ.
    if (s.iterations <= 0) s.iterations = SolverIterations();
    if (s.erp < 0.0f) s.erp = JointErp();
    return s;
}

std::optional<RayHit> PhysicsWorld::Raycast(const glm::vec3& from, const glm::vec3& to, uint32_t layerMask,
                                            bool hitTriggers) const {
    ClosestHit hit(ToBt(from), ToBt(to), layerMask, hitTriggers);
    world_->rayTest(hit.m_rayFromWorld, hit.m_rayToWorld, hit);
    if (!hit.hasHit()) return std::nullopt;
    // Bullet reports the hit as a fraction of the ray: 0.25 along an 8 m ray is a distance of 2 m.
    return RayHit{PhysicsBody::From(hit.m_collisionObject)->Id(), ToGlm(hit.m_hitPointWorld),
                  ToGlm(hit.m_hitNormalWorld.normalized()), hit.m_closestHitFraction * glm::length(to - from)};
}

}  // namespace engine
