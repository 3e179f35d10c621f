// Making, aiming and driving one puppet joint.
#include "platform/puppet/Muscle.h"

namespace engine {

// The joint frame is kept as seen from both bodies, so with the child at rest parent rotation *
// axes_ equals child rotation * axesInChild_.
Muscle::Muscle(int parent, int child, const AnatomicalJoint& anatomy, const RigidPose& childInParent,
               const Quat& axesInParent)
    : parent_(parent),
      child_(child),
      anatomy_(anatomy),
      childInParent_(childInParent),
      axes_(glm::normalize(axesInParent)),
      axesInChild_(glm::normalize(glm::conjugate(childInParent.rotation) * axesInParent)) {}

// Parents must be connected before their children, since each child is placed from its parent's
// current pose.
void Muscle::Connect(PhysicsWorld& world, BodyId parent, BodyId child) {
    const RigidPose parentPose{world.GetPosition(parent), world.GetRotation(parent)};
    const Quat own = world.GetRotation(child);
    const RigidPose rest = parentPose * childInParent_;
    world.SetPosition(child, rest.position);
    world.SetRotation(child, rest.rotation);

    JointDesc desc;
    desc.a = parent;
    desc.b = child;
    desc.anchor = childInParent_.position;
    desc.axes = axes_;
    // The joint's Euler angles turn the other way round from right-handed turns about its axes.
    for (int i = 0; i < 3; ++i)
        desc.angular[i] = {JointMotion::Limited, glm::radians(-anatomy_.upper[i]), glm::radians(-anatomy_.lower[i])};
    // Negating swaps the ends and keeps them ordered: a knee's -140..0 degrees about x becomes
    // 0..140, in radians.
    joint_ = world.CreateJoint(desc);
    world.SetRotation(child, own);
}

void Muscle::Release(PhysicsWorld& world) {
    world.DestroyJoint(joint_);
    joint_ = {};
}

Vec3 Muscle::Axis(int i, const Quat& parentRotation) const {
    Vec3 unit(0.0f);
    unit[i] = 1.0f;
    return parentRotation * (axes_ * unit);
}

void Muscle::Aim(PhysicsWorld& world, const Quat& parentTarget, const Quat& childTarget) const {
    // Each product is the joint frame in the world, carried by one body; their difference is
    // identity at rest, matching AimAtRest.
    world.SetJointTargetRotation(joint_, glm::conjugate(parentTarget * axes_) * (childTarget * axesInChild_));
}

void Muscle::Drive(PhysicsWorld& world, const std::array<JointDrive, 3>& drives) const {
    // The angular axes x, y, z are drives 3, 4, 5.
    for (int i = 0; i < 3; ++i) world.SetJointDrive(joint_, 3 + i, drives[i]);
}

}  // namespace engine
