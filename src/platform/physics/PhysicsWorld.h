// The rigid body world: bodies, 6-DOF joints, layers, trigger and collision events, ray casts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BodyDesc.h"
#include "platform/physics/JointDesc.h"
#include "platform/physics/PhysicsEvent.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/physics/SlotMap.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btTransform;

namespace engine {

class ContactTracker;
class LayerFilter;
class PhysicsBody;
class PhysicsJoint;

struct RayHit {
    BodyId body;
    glm::vec3 point;   // m, world
    glm::vec3 normal;  // the surface's, towards the ray's start
    float distance;    // m from the ray's start
};

// Calls with a stale handle do nothing and getters return zero values; check with IsValid.
class PhysicsWorld {
public:
    static constexpr float kStep = 0.02f;  // s, one Step()
    using TickCallback = std::function<void(float dt)>;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Advances exactly kStep, then gathers the step's events.
    void Step();
    // The Exits of bodies destroyed since the previous step, then this step's events pair by pair
    // (bodies in creation order), each pair once for each side. Valid until the next Step().
    const std::vector<PhysicsEvent>& Events() const { return events_; }

    void SetGravity(const glm::vec3& gravity);  // m/s^2
    glm::vec3 Gravity() const;
    void SetSolverIterations(int count);  // clamped to at least 1; 10 at first
    int SolverIterations() const;
    float JointErp() const;  // 0..1, share of a joint's error corrected per step: 0.2
    // Runs inside the step before the solver, with kinematic bodies already moving. It may set
    // velocities, drives and targets. Bodies and joints made there have their handles at once but
    // join the simulation after the step; destroys and mass or kinematic changes wait till then too.
    void SetPreTickCallback(TickCallback callback) { preTick_ = std::move(callback); }

    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    BodyId CreateBody(const BodyDesc& desc);
    // Also destroys the body's joints and queues Exits for its partners.
    void DestroyBody(BodyId body);
    bool IsValid(BodyId body) const;

    glm::vec3 GetPosition(BodyId body) const;
    glm::quat GetRotation(BodyId body) const;
    // Teleports: no velocity comes of it.
    void SetPosition(BodyId body, const glm::vec3& position);
    void SetRotation(BodyId body, const glm::quat& rotation);
    // Kinematic bodies: the next step carries the body there at the speed of the move, so jointed
    // and touching bodies follow; it reads the old pose until then. Other bodies teleport.
    void MoveKinematic(BodyId body, const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 GetLinearVelocity(BodyId body) const;  // m/s, of the centre of mass
    void SetLinearVelocity(BodyId body, const glm::vec3& velocity);
    glm::vec3 GetAngularVelocity(BodyId body) const;  // rad/s
    void SetAngularVelocity(BodyId body, const glm::vec3& velocity);
    void ApplyImpulse(BodyId body, const glm::vec3& impulse);  // N*s at the centre: dv = J/m
    void AddForce(BodyId body, const glm::vec3& force);        // N at the centre, for the next step

    float GetMass(BodyId body) const;  // kg, kept while kinematic
    void SetMass(BodyId body, float mass);
    bool IsKinematic(BodyId body) const;
    void SetKinematic(BodyId body, bool kinematic);
    void SetFreezePosition(BodyId body, const glm::bvec3& frozen);  // per world axis
    void SetFreezeRotation(BodyId body, const glm::bvec3& frozen);
    void SetUseGravity(BodyId body, bool use);
    void SetDamping(BodyId body, float linear, float angular);  // see BodyDesc
    void SetMaxAngularVelocity(BodyId body, float limit);       // rad/s, 0 = no limit
    void SetCcdRadius(BodyId body, float radius);               // m, 0 = off

    int GetLayer(BodyId body) const;
    void SetLayer(BodyId body, int layer);
    bool IsTrigger(BodyId body) const;
    const std::string& GetTag(BodyId body) const;
    uint64_t GetUser(BodyId body) const;

    // Counted: a pair collides again once every ignore has been undone.
    void IgnoreCollision(BodyId a, BodyId b, bool ignore);

    // The two bodies stop colliding with each other while jointed. Offsets and angles below are of
    // B's joint frame in A's (see JointDesc::b for joints to the world).
    JointId CreateJoint(const JointDesc& desc);
    void DestroyJoint(JointId joint);
    bool IsValid(JointId joint) const;
    void SetJointAxis(JointId joint, int axis, const JointAxis& motion);   // 0..2 linear, 3..5 angular
    void SetJointDrive(JointId joint, int axis, const JointDrive& drive);  // same axes
    void SetJointTargetPosition(JointId joint, const glm::vec3& offset);   // m
    void SetJointTargetAngles(JointId joint, const glm::vec3& angles);     // rad, XYZ Euler
    void SetJointTargetRotation(JointId joint, const glm::quat& relative);
    glm::vec3 GetJointAngles(JointId joint) const;            // rad, XYZ Euler
    glm::vec3 GetJointOffset(JointId joint) const;            // m
    void SetJointSolverIterations(JointId joint, int count);  // <= 0 = its bodies' or the world's
    // Settings for every joint on the body that has no count of its own, now and later: a
    // character's joints and whatever holds on to its bodies are solved alike, and the rest of the
    // world is left as it is. A joint between two such bodies takes the larger count and the first
    // body's ERP.
    void SetBodyJointSettings(BodyId body, const JointSolverSettings& settings);
    // What the joint's rows are solved with: its own count, else its bodies', else the world's.
    JointSolverSettings GetJointSettings(JointId joint) const;

    // The closest hit on the given layers (bit per layer).
    std::optional<RayHit> Raycast(const glm::vec3& from, const glm::vec3& to, uint32_t layerMask = ~0u,
                                  bool hitTriggers = false) const;

    // The Bullet world itself, to read (benchmarks copy it to compare against Bullet alone).
    const btDiscreteDynamicsWorld& Bullet() const { return *world_; }

private:
    static void OnPreTick(btDynamicsWorld* world, float dt);
    void FinishKinematicMoves();
    void LimitSpins();
    void AddToWorld(PhysicsBody& body);
    void ChangeMotion(PhysicsBody& body, float mass, bool kinematic);
    void Teleport(PhysicsBody& body, const btTransform& transform);
    void CancelMove(PhysicsBody& body);
    void ClearPairContacts(PhysicsBody& a, PhysicsBody& b);
    void UnignoreAll(PhysicsBody& body);
    void AddJointToWorld(PhysicsJoint& joint);
    void InheritSettings(PhysicsJoint& joint);
    // Runs the change now, or after the step when one is under way.
    template <class Change>
    bool DeferredWhileStepping(Change&& change);
    void ApplyDeferredChanges();

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<LayerFilter> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<ContactTracker> tracker_;

    SlotMap<PhysicsBody, BodyId> bodies_;
    SlotMap<PhysicsJoint, JointId> joints_;
    std::vector<JointId> cappedJoints_;      // joints with a drive force cap, seen every tick
    std::vector<BodyId> spinLimitedBodies_;  // bodies with a max angular velocity
    std::vector<BodyId> movingKinematics_;   // kinematic bodies with a move target
    struct Ignore {
        BodyId a;
        BodyId b;
        int count;
    };
    std::map<uint64_t, Ignore> ignores_;  // by the pair's serials
    uint32_t nextSerial_ = 1;
    TickCallback preTick_;
    bool stepping_ = false;
    std::vector<std::function<void()>> afterStep_;  // changes asked for during the step, in order
    std::vector<PhysicsEvent> events_;
    std::vector<PhysicsEvent> pendingExits_;
};

}  // namespace engine
