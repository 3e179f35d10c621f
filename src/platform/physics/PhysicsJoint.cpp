// One 6-DOF spring joint over btGeneric6DofSpring2Constraint.
#include "platform/physics/PhysicsJoint.h"

#include <algorithm>
#include <cmath>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/BulletMath.h"

namespace engine {

namespace {

// Wraps one Bullet constraint whose axes are numbered 0 to 2 for linear and 3 to 5 for angular.
// SetDrive keeps the requested drive in drives_, and WriteDrive sends it to Bullet, possibly
// scaled down. ApplyForceCaps works out that scale from the joint's present error and speed, so it
// has to run again as the bodies move. Solver settings take a path of their own: the joint's
// iteration count and the inherited settings are merged by Settings and written by
// WriteSolverSettings.
constexpr int kMiddleAxis = 4;  // angular y: the middle Euler axis
constexpr float kHalfPi = 1.57079632679f;

// The constraint, able to go back to the world's error correction once given its own.
class TunableConstraint final : public btGeneric6DofSpring2Constraint {
public:
    using btGeneric6DofSpring2Constraint::btGeneric6DofSpring2Constraint;
    // A value of 0 or more becomes the joint's own on all six axes; a negative one hands them back
    // to the world's.
    void SetErp(float erp) {
        for (int axis = 0; axis < 6; ++axis) {
            if (erp >= 0.0f) {
                setParam(BT_CONSTRAINT_STOP_ERP, erp, axis);  // limits and locked axes
                setParam(BT_CONSTRAINT_ERP, erp, axis);       // motors
            } else {
                // setParam raises these flags to mark a value as the joint's own, and with them
                // cleared Bullet fills in the world's value when solving. Each axis has its own
                // group of bits, hence the shift.
                m_flags &= ~((BT_6DOF_FLAGS_ERP_STOP2 | BT_6DOF_FLAGS_ERP_MOTO2) << (axis * BT_6DOF_FLAGS_AXIS_SHIFT2));
            }
        }
    }
};

}  // namespace

PhysicsJoint::PhysicsJoint(const JointDesc& desc, btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                           const btTransform& frameB)
    : constraint_(std::make_unique<TunableConstraint>(a, b, frameA, frameB, RO_XYZ)),
      a_(desc.a),
      b_(desc.b) {
    // Each index covers one linear axis and, three further on, the angular one of the same letter.
    for (int i = 0; i < 3; ++i) {
        SetAxis(i, desc.linear[i]);
        SetAxis(i + 3, desc.angular[i]);
        SetDrive(i, desc.linearDrive[i]);
        SetDrive(i + 3, desc.angularDrive[i]);
    }
    SetSolverIterations(desc.solverIterations);
}

PhysicsJoint::~PhysicsJoint() = default;

void PhysicsJoint::SetAxis(int axis, const JointAxis& motion) {
    // Locked keeps both at 0: equal limits hold the axis in place.
    float lower = 0.0f;
    float upper = 0.0f;
    if (motion.motion == JointMotion::Free) {
        lower = 1.0f;  // lower above upper frees the axis
        upper = -1.0f;
    } else if (motion.motion == JointMotion::Limited) {
        // Ordered first, because limits given the wrong way round would free the axis: 0.5 and
        // -0.2 become -0.2 to 0.5.
        lower = std::min(motion.lower, motion.upper);
        upper = std::max(motion.lower, motion.upper);
        if (axis == kMiddleAxis) {
            // Past a quarter turn the middle Euler angle is no longer unique. A range of -2 to 1
            // rad becomes about -1.57 to 1.
            lower = std::max(lower, -kHalfPi);
            upper = std::min(upper, kHalfPi);
        }
    }
    constraint_->setLimit(axis, lower, upper);
}

void PhysicsJoint::SetDrive(int axis, const JointDrive& drive) {
    drives_[axis] = drive;
    // Looks at all six drives, since lifting the cap from one axis may leave another capped.
    capped_ = std::any_of(drives_.begin(), drives_.end(), [](const JointDrive& d) { return std::isfinite(d.maxForce); });
    // Full strength until ApplyForceCaps next scales it.
    WriteDrive(axis, 1.0f);
}

void PhysicsJoint::WriteDrive(int axis, float scale) {
    const JointDrive& d = drives_[axis];
    // A damper alone needs the spring enabled too, as Bullet applies damping only as part of it.
    constraint_->enableSpring(axis, d.spring > 0.0f || d.damper > 0.0f);
    // Bullet would quietly cap the stiffness far below what a muscle needs; its damping cap stays,
    // as more damping than that reverses the motion within a step and blows up.
    constraint_->setStiffness(axis, d.spring * scale, false);
    constraint_->setDamping(axis, d.damper * scale, true);
}

// In m or rad by axis; ApplyForceCaps reads it back to measure the error.
void PhysicsJoint::SetTarget(int axis, float value) { constraint_->setEquilibriumPoint(axis, value); }

glm::vec3 PhysicsJoint::EulerOf(const glm::quat& relative) {
    btVector3 xyz;
    // Uses the XYZ order the constraint was made with, so the results compare directly with Angles
    // and suit SetTarget on axes 3 to 5.
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(relative)), xyz);
    return ToGlm(xyz);
}

glm::vec3 PhysicsJoint::Angles() {
    // getAngle returns what was last calculated; without this call the angles would be those from
    // before the bodies moved.
    constraint_->calculateTransforms();
    return {constraint_->getAngle(0), constraint_->getAngle(1), constraint_->getAngle(2)};
}

glm::vec3 PhysicsJoint::Offset() {
    constraint_->calculateTransforms();
    return {constraint_->getRelativePivotPosition(0), constraint_->getRelativePivotPosition(1),
            constraint_->getRelativePivotPosition(2)};
}

void PhysicsJoint::SetSolverIterations(int count) {
    // Zero and negative counts are both stored as 0, no count of its own. An unchanged count
    // writes nothing.
    if (std::max(0, count) == ownIterations_) return;
    ownIterations_ = std::max(0, count);
    WriteSolverSettings();
}

void PhysicsJoint::SetInheritedSettings(const JointSolverSettings& settings) {
    inherited_ = settings;
    WriteSolverSettings();
}

JointSolverSettings PhysicsJoint::Settings() const {
    // The joint's own count wins over the inherited one: own 8 with inherited 20 gives 8, own 0
    // gives 20, and 0 for both leaves it to the world. The error correction is only ever
    // inherited.
    return {ownIterations_ > 0 ? ownIterations_ : std::max(0, inherited_.iterations), inherited_.erp < 0.0f ? -1.0f : inherited_.erp};
}

void PhysicsJoint::WriteSolverSettings() {
    const JointSolverSettings s = Settings();
    // 0 would switch the joint's rows off; -1 means the world's count.
    constraint_->setOverrideNumSolverIterations(s.iterations > 0 ? s.iterations : -1);
    // The cast holds because the constructor always makes a TunableConstraint.
    static_cast<TunableConstraint&>(*constraint_).SetErp(s.erp);
}

void PhysicsJoint::ApplyForceCaps() {
    btGeneric6DofSpring2Constraint& c = *constraint_;
    // Pivots, angles and axes below are read from this calculation, so it must come first.
    c.calculateTransforms();
    const btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    const btVector3 pivotA = c.getCalculatedTransformA().getOrigin();
    const btVector3 pivotB = c.getCalculatedTransformB().getOrigin();
    // Velocity of B's pivot against A's, including what each body's spin adds at its distance from
    // the centre of mass.
    const btVector3 linearVelocity = b.getVelocityInLocalPoint(pivotB - b.getCenterOfMassPosition()) -
                                     a.getVelocityInLocalPoint(pivotA - a.getCenterOfMassPosition());
    const btVector3 angularVelocity = b.getAngularVelocity() - a.getAngularVelocity();
    for (int axis = 0; axis < 6; ++axis) {
        const JointDrive& d = drives_[axis];
        // An uncapped drive keeps the full strength SetDrive gave it.
        if (!std::isfinite(d.maxForce)) continue;
        float error;
        float speed;
        if (axis < 3) {
            error = c.getRelativePivotPosition(axis) - c.getTranslationalLimitMotor()->m_equilibriumPoint[axis];
            // Linear axes belong to A's joint frame, so the speed is measured along that frame's
            // columns.
            speed = linearVelocity.dot(c.getCalculatedTransformA().getBasis().getColumn(axis));
        } else {
            error = c.getAngle(axis - 3) - c.getRotationalLimitMotor(axis - 3)->m_equilibriumPoint;
            speed = angularVelocity.dot(c.getAxis(axis - 3));
        }
        // Adds the magnitudes, so a damper working against the spring still counts towards the
        // cap.
        const float force = std::abs(d.spring * error) + std::abs(d.damper * speed);
        // Spring 100 at error 0.5 and damper 10 at speed 2 make 50 + 20 = 70; a cap of 35 halves
        // both. Under the cap the full values are written again, undoing an earlier reduction. The
        // scale applies to the stored drive, so reductions don't build up from step to step.
        WriteDrive(axis, force > d.maxForce ? d.maxForce / force : 1.0f);
    }
}

}  // namespace engine
