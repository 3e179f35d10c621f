// The joint is (re)made in the physics step when its shape settings change; drives follow every step.
#include "platform/physics/ConfigurableJoint.h"

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

namespace engine {
namespace {
// Keeps a solver joint in step with settings that may change at any time. Enabling only registers
// the component; Apply then compares the settings from Wanted with those the joint was built from,
// releases a joint that no longer matches, and makes a new one once the bodies it needs exist.
// Drives, target rotation and iteration count are written to the standing joint on each such pass.
// Release destroys the joint and empties the handle, which is what makes Apply build again.
JointMotion ToMotion(ConfigurableJointMotion m) {
    return m == ConfigurableJointMotion::Locked ? JointMotion::Locked
           : m == ConfigurableJointMotion::Limited ? JointMotion::Limited : JointMotion::Free;
}
// Filled by position, so the order must match JointDrive's spring, damper, maxForce.
JointDrive ToDrive(const JointDriveSettings& d) { return {d.positionSpring, d.positionDamper, d.maximumForce}; }
// Answers an empty id for a null RigidBody, one without a shape collider, or one whose collider
// has no body at the moment.
BodyId BodyOf(const RigidBody* rb) {
    Collider* c = rb ? rb->shapeCollider() : nullptr;
    return c ? c->body() : BodyId{};
}
}  // namespace

void ConfigurableJoint::Fields(FieldList<ConfigurableJoint>& f) {
    f("connectedBody", &ConfigurableJoint::connectedBody)("anchor", &ConfigurableJoint::anchor)(
        "xMotion", &ConfigurableJoint::xMotion)("yMotion", &ConfigurableJoint::yMotion)("zMotion", &ConfigurableJoint::zMotion)(
        "angularXMotion", &ConfigurableJoint::angularXMotion)("angularYMotion", &ConfigurableJoint::angularYMotion)(
        "angularZMotion", &ConfigurableJoint::angularZMotion)("linearLimit", &ConfigurableJoint::linearLimit)(
        "lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)(
        "angularYLimit", &ConfigurableJoint::angularYLimit)("angularZLimit", &ConfigurableJoint::angularZLimit)(
        "xDrive", &ConfigurableJoint::xDrive)("yDrive", &ConfigurableJoint::yDrive)("zDrive", &ConfigurableJoint::zDrive)(
        "angularXDrive", &ConfigurableJoint::angularXDrive)("angularYZDrive", &ConfigurableJoint::angularYZDrive)(
        "targetRotation", &ConfigurableJoint::targetRotation)("solverIterations", &ConfigurableJoint::solverIterations);
}

// No joint is made here, so this object and the connected one may be enabled in either order.
void ConfigurableJoint::OnEnable() {
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
    Release();
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->RemoveJoint(*this);
}

// The handle is cleared even when there is no physics system left to destroy the joint in.
void ConfigurableJoint::Release() {
    if (PhysicsSystem* ps = PhysicsSystem::Current(); ps && joint_) ps->World().DestroyJoint(joint_);
    joint_ = {};
}

// Collects just the settings that are fixed when the joint is made. A setting left out of Built,
// such as a drive, can change without the joint being remade; one that is baked into JointDesc
// must be listed here for its change to be noticed.
ConfigurableJoint::Built ConfigurableJoint::Wanted() const {
    Built b;
    b.connected = connectedBody.Get();
    b.anchor = anchor;
    const ConfigurableJointMotion m[6] = {xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion};
    std::copy(std::begin(m), std::end(m), b.motions);
    const float l[5] = {linearLimit, lowAngularXLimit, highAngularXLimit, angularYLimit, angularZLimit};
    std::copy(std::begin(l), std::end(l), b.limits);
    return b;
}

void ConfigurableJoint::Apply() {
    PhysicsSystem* ps = PhysicsSystem::Current();
    if (!ps) return;
    PhysicsWorld& w = ps->World();
    const Built want = Wanted();
    // A joint goes with either of its bodies: while it stands and its shape settings hold, only
    // the drives need writing.
    if (joint_ && (!(want == built_) || !w.IsValid(joint_))) Release();
    if (!joint_) {
        const BodyId a = BodyOf(gameObject().GetComponent<RigidBody>());
        const BodyId b = BodyOf(want.connected);
        // joint_ stays empty on this return, so the next Apply tries again. A null connected body
        // passes with an empty b, which JointDesc takes as the world; a connected body without a
        // simulated one must wait, or it would be jointed to the world instead.
        if (!a || (want.connected && !b)) return;  // a body is not simulated (yet)
        JointDesc d;
        d.a = a;
        d.b = b;
        // The body's frame is unscaled, so the anchor takes the scale here: 0.5 under a scale of 2
        // lies 1 m out.
        d.anchor = anchor * glm::abs(transform().lossyScale());
        const float deg = glm::pi<float>() / 180.0f;
        // One limit serves both directions and all three axes: 0.1 allows -0.1 to 0.1 m.
        for (int i = 0; i < 3; ++i) d.linear[i] = {ToMotion(want.motions[i]), -linearLimit, linearLimit};
        // Only x has separate low and high limits; -20 and 70 degrees become about -0.35 and 1.22
        // rad. The y and z limits are mirrored around zero.
        d.angular[0] = {ToMotion(angularXMotion), lowAngularXLimit * deg, highAngularXLimit * deg};
        d.angular[1] = {ToMotion(angularYMotion), -angularYLimit * deg, angularYLimit * deg};
        d.angular[2] = {ToMotion(angularZMotion), -angularZLimit * deg, angularZLimit * deg};
        joint_ = w.CreateJoint(d);
        // Remembered for the comparison at the top of the next Apply.
        built_ = want;
    }
    // Axes 0 to 2 are linear and 3 to 5 angular; angular y and z share one drive.
    w.SetJointDrive(joint_, 0, ToDrive(xDrive));
    w.SetJointDrive(joint_, 1, ToDrive(yDrive));
    w.SetJointDrive(joint_, 2, ToDrive(zDrive));
    w.SetJointDrive(joint_, 3, ToDrive(angularXDrive));
    w.SetJointDrive(joint_, 4, ToDrive(angularYZDrive));
    w.SetJointDrive(joint_, 5, ToDrive(angularYZDrive));
    w.SetJointTargetRotation(joint_, targetRotation);
    w.SetJointSolverIterations(joint_, solverIterations);
}

void JointDriveSettings::Fields(FieldList<JointDriveSettings>& f) {
    f("positionSpring", &JointDriveSettings::positionSpring)("positionDamper", &JointDriveSettings::positionDamper)(
        "maximumForce", &JointDriveSettings::maximumForce);
}

}  // namespace engine
