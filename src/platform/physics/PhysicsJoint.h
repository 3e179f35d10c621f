// One 6-DOF spring joint: its Bullet constraint, axis motions, drives and their force caps.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/JointDesc.h"
#include "platform/physics/PhysicsIds.h"

class btGeneric6DofSpring2Constraint;
class btRigidBody;
class btTransform;

namespace engine {

// Axes 0..2 are the linear x, y, z of the joint frame, 3..5 the angular ones.
class PhysicsJoint {
public:
    PhysicsJoint(const JointDesc& desc, btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                 const btTransform& frameB);
    ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    btGeneric6DofSpring2Constraint& Constraint() { return *constraint_; }
    BodyId A() const { return a_; }
    BodyId B() const { return b_; }

    void SetAxis(int axis, const JointAxis& motion);
    void SetDrive(int axis, const JointDrive& drive);
    void SetTarget(int axis, float value);  // m or rad
    // B's joint frame relative to A's as the constraint's XYZ Euler angles, rad.
    static glm::vec3 EulerOf(const glm::quat& relative);
    glm::vec3 Angles();
    glm::vec3 Offset();  // m, B's anchor from A's in A's joint frame
    // The joint's own iteration count (<= 0: none), and the settings it takes from its bodies;
    // its own count goes first, then theirs, then the world's.
    void SetSolverIterations(int count);
    void SetInheritedSettings(const JointSolverSettings& settings);
    JointSolverSettings Settings() const;  // unset values are the world's

    bool HasForceCap() const { return capped_; }
    // Scales each capped drive so its spring and damper stay within its max force this tick.
    void ApplyForceCaps();

private:
    void WriteDrive(int axis, float scale);
    void WriteSolverSettings();

    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    BodyId a_;
    BodyId b_;
    std::array<JointDrive, 6> drives_{};
    bool capped_ = false;
    int ownIterations_ = 0;
    JointSolverSettings inherited_;
};

}  // namespace engine
