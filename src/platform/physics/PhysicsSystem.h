// The engine's physics moment: moves bodies to where their transforms were put, steps the world,
// writes the simulated poses back, then tells the components what touched what.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class ConfigurableJoint;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    static PhysicsSystem* Current();
    PhysicsWorld& World() { return world_; }

    void PhysicsStep() override;

    // Collider bookkeeping (colliders call these as they are enabled and disabled).
    BodyId CreateBody(Collider& collider, const BodyDesc& desc);
    void DestroyBody(Collider& collider);
    Collider* ColliderOf(BodyId body) const;
    // The simulated position of every body, in creation order (for the replay hash).
    std::vector<Vec3> BodyPositions() const;
    void AddJoint(ConfigurableJoint& joint);
    void RemoveJoint(ConfigurableJoint& joint);

private:
    void SyncIn();
    void SyncOut();
    void Deliver();

    PhysicsWorld world_;
    std::unordered_map<uint64_t, Ref<Collider>> colliders_;  // by body handle
    std::vector<Ref<Collider>> order_;                       // creation order
    std::vector<Ref<ConfigurableJoint>> joints_;
};

// Unity-style shorthands: the running world's gravity, pairs, layers and ray casts.
struct Physics {
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static void SetGravity(const Vec3& g);
    static Vec3 gravity();
    static void SetSolverIterations(int count);  // at least 1
    static int solverIterations();
    static std::optional<RaycastHit> Raycast(const Vec3& from, const Vec3& direction, float maxDistance,
                                             uint32_t layerMask = ~0u);
};

}  // namespace engine
