// One joint of the puppet: a 6-DOF joint from a parent body to a child body at the child's origin,
// linear axes locked, angular axes limited anatomically, its angular springs aimed at a target pose.
#pragma once

#include <array>

#include "platform/physics/JointDesc.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/puppet/AnatomicalJoint.h"
#include "platform/puppet/RigidPose.h"

namespace engine {

class Muscle {
public:
    // childInParent: the child body's rest placement in the parent body's frame; axesInParent: the
    // anatomical joint frame in the parent body's frame.
    Muscle(int parent, int child, const AnatomicalJoint& anatomy, const RigidPose& childInParent, const Quat& axesInParent);

    int parent() const { return parent_; }  // indices of the puppet's bodies
    int child() const { return child_; }
    JointId joint() const { return joint_; }
    bool Connected(const PhysicsWorld& world) const { return world.IsValid(joint_); }

    // Makes the joint. The child is put at its rest placement against the parent for the moment,
    // so the joint's angles count from the rest pose whatever pose the bodies are in, and then back
    // to its own rotation at the parent's anchor.
    void Connect(PhysicsWorld& world, BodyId parent, BodyId child);
    void Release(PhysicsWorld& world);
    void Forget() { joint_ = {}; }  // the world is gone

    // The joint frame's axis i (0..2) in the world for the parent body's rotation.
    Vec3 Axis(int i, const Quat& parentRotation) const;

    // Aims the angular springs at the child's rotation relative to the parent's in a target pose
    // (the world rotations the two bodies should have).
    void Aim(PhysicsWorld& world, const Quat& parentTarget, const Quat& childTarget) const;
    void AimAtRest(PhysicsWorld& world) const { world.SetJointTargetRotation(joint_, Quat(1, 0, 0, 0)); }
    // Angular drives about the frame's x, y, z.
    void Drive(PhysicsWorld& world, const std::array<JointDrive, 3>& drives) const;

private:
    int parent_;
    int child_;
    AnatomicalJoint anatomy_;
    RigidPose childInParent_;
    Quat axes_;         // the joint frame in the parent body's frame
    Quat axesInChild_;  // the same frame in the child body's frame at rest
    JointId joint_;
};

}  // namespace engine
