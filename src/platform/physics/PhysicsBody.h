// One rigid body: its Bullet shape and body, where its collider sits, and its settings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BodyDesc.h"
#include "platform/physics/JointDesc.h"
#include "platform/physics/PhysicsIds.h"

class btCollisionShape;

namespace engine {

// Bullet's transform is the collider's centre (the centre of mass); the owner speaks of the
// body's origin, which sits at -centre in the collider's frame.
class PhysicsBody {
public:
    enum class Motion : uint8_t { Static, Dynamic, Kinematic };

    PhysicsBody(const BodyDesc& desc, BodyId id, uint32_t serial);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    static PhysicsBody* From(const btCollisionObject* object) {
        return static_cast<PhysicsBody*>(object->getUserPointer());
    }

    BodyId Id() const { return id_; }
    uint32_t Serial() const { return serial_; }  // creation order, never reused
    btRigidBody& Rigid() { return *rigid_; }
    const btRigidBody& Rigid() const { return *rigid_; }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Bullet's transform for an origin pose.
    btTransform CentreTransform(const glm::vec3& position, const glm::quat& rotation) const;
    const btTransform& CentreOffset() const { return centreOffset_; }

    Motion GetMotion() const;
    float Mass() const { return mass_; }
    bool Kinematic() const { return kinematic_; }
    // Only while out of the world when the motion changes (static, dynamic, kinematic).
    void SetMassAndKinematic(float mass, bool kinematic);

    bool Trigger() const { return trigger_; }
    int Layer() const { return rigid_->getUserIndex(); }
    void SetLayer(int layer) { rigid_->setUserIndex(layer); }
    const std::string& Tag() const { return tag_; }
    uint64_t User() const { return user_; }

    // Frozen axes keep their speed at zero.
    void SetFreezePosition(const glm::bvec3& frozen);
    void SetFreezeRotation(const glm::bvec3& frozen);
    const btVector3& LinearFactor() const { return rigid_->getLinearFactor(); }
    const btVector3& AngularFactor() const { return rigid_->getAngularFactor(); }
    void SetUseGravity(bool use, const btVector3& worldGravity);
    void SetCcdRadius(float radius);

    float maxAngularVelocity = 0.0f;  // rad/s, 0 = no limit
    bool hasMoveTarget = false;       // kinematic: moves to moveTarget during the next step
    btTransform moveTarget;
    std::vector<JointId> joints;      // every joint that uses this body
    JointSolverSettings jointSettings;  // for those of its joints without their own

private:
    BodyId id_;
    uint32_t serial_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> rigid_;
    btTransform centreOffset_;
    float mass_;  // kg, kept while kinematic
    bool kinematic_;
    bool trigger_;
    std::string tag_;
    uint64_t user_;
};

}  // namespace engine
