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
// Keeps one joint in the physics world in line with settings that may change at any time. OnEnable
// only registers the component; Apply makes the joint during a physics step, once the bodies it
// needs exist. Apply compares the shape settings from Wanted with built_, the ones the standing
// joint was made from, and replaces the joint when they differ. Drives, target rotation and solver
// iterations are written on each pass that has a joint. An empty joint_ means there is none, and
// built_ then says nothing.
JointMotion ToMotion(ConfigurableJointMotion m) {
    // Values other than Locked and Limited end up as Free, including numbers outside the enum.
    return m == ConfigurableJointMotion::Locked ? JointMotion::Locked
           : m == ConfigurableJointMotion::Limited ? JointMotion::Limited : JointMotion::Free;
}
JointDrive ToDrive(const JointDriveSettings& d) { return {d.positionSpring, d.positionDamper, d.maximumForce}; }
// Returns an empty id for a null RigidBody, one without a shape collider, and one whose collider
// has no body at present. To CreateJoint an empty second body means the world, so callers must
// tell these cases apart.
BodyId BodyOf(const RigidBody* rb) {
    Collider* c = rb ? rb->shapeCollider() : nullptr;
    return c ? c->body() : BodyId{};
}
}  // namespace

void ConfigurableJoint::Fields(FieldList<ConfigurableJoint>& f) {
    f("connectedBody", &ConfigurableJoint::connectedBody);
    f("anchor", &ConfigurableJoint::anchor);
    f("xMotion", &ConfigurableJoint::xMotion);
    f("yMotion", &ConfigurableJoint::yMotion);
    f("zMotion", &ConfigurableJoint::zMotion);
    f("angularXMotion", &ConfigurableJoint::angularXMotion);
    f("angularYMotion", &ConfigurableJoint::angularYMotion);
    f("angularZMotion", &ConfigurableJoint::angularZMotion);
    f("linearLimit", &ConfigurableJoint::linearLimit);
    f("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit);
    f("highAngularXLimit", &ConfigurableJoint::highAngularXLimit);
    f("angularYLimit", &ConfigurableJoint::angularYLimit);
    f("angularZLimit", &ConfigurableJoint::angularZLimit);
    f("xDrive", &ConfigurableJoint::xDrive);
    f("yDrive", &ConfigurableJoint::yDrive);
    f("zDrive", &ConfigurableJoint::zDrive);
    f("angularXDrive", &ConfigurableJoint::angularXDrive);
    f("angularYZDrive", &ConfigurableJoint::angularYZDrive);
    f("targetRotation", &ConfigurableJoint::targetRotation);
    f("solverIterations", &ConfigurableJoint::solverIterations);
}

void ConfigurableJoint::OnEnable() {
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->AddJoint(*this);
}

void ConfigurableJoint::OnDisable() {
    Release();
    if (PhysicsSystem* ps = PhysicsSystem::Current()) ps->RemoveJoint(*this);
}

void ConfigurableJoint::Release() {
    // Apply also gets here with a handle the world no longer knows, so DestroyJoint must accept
    // stale ones.
    if (PhysicsSystem* ps = PhysicsSystem::Current(); ps && joint_) ps->World().DestroyJoint(joint_);
    joint_ = {};
}

// A setting that CreateJoint bakes in belongs in this snapshot, or changing it would leave the old
// joint standing. Drives, target rotation and iterations are left out because Apply writes them
// anyway; including them would rebuild the joint whenever they move.
ConfigurableJoint::Built ConfigurableJoint::Wanted() const {
    Built b;
    b.connected = connectedBody.Get();
    b.anchor = anchor;
    // Linear axes first, then angular: Apply reads the first three by index.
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
        // The object's own body is the joint's A, so anchor and axes are in its frame.
        const BodyId a = BodyOf(gameObject().GetComponent<RigidBody>());
        const BodyId b = BodyOf(want.connected);
        // A connected RigidBody without a body must wait, or the joint would be tied to the world
        // instead. joint_ stays empty, so the next step tries again.
        if (!a || (want.connected && !b)) return;  // a body is not simulated (yet)
        JointDesc d;
        d.a = a;
        d.b = b;
        // Scaled by the absolute scale, just as WorldShape scales a collider's centre, so both are
        // in metres in the same frame.
        d.anchor = anchor * glm::abs(transform().lossyScale());
        const float deg = glm::pi<float>() / 180.0f;
        // A linearLimit of 0.1 allows -0.1 to 0.1 m on each Limited axis.
        for (int i = 0; i < 3; ++i) d.linear[i] = {ToMotion(want.motions[i]), -linearLimit, linearLimit};
        // Only x has separate ends: -20 and 70 degrees become about -0.35 and 1.22 rad.
        d.angular[0] = {ToMotion(angularXMotion), lowAngularXLimit * deg, highAngularXLimit * deg};
        d.angular[1] = {ToMotion(angularYMotion), -angularYLimit * deg, angularYLimit * deg};
        d.angular[2] = {ToMotion(angularZMotion), -angularZLimit * deg, angularZLimit * deg};
        joint_ = w.CreateJoint(d);
        // Stored only once a joint is made, so it describes the joint that stands.
        built_ = want;
    }
    // Needed right after creation too, as the JointDesc above leaves its drives at zero.
    w.SetJointDrive(joint_, 0, ToDrive(xDrive));
    w.SetJointDrive(joint_, 1, ToDrive(yDrive));
    w.SetJointDrive(joint_, 2, ToDrive(zDrive));
    w.SetJointDrive(joint_, 3, ToDrive(angularXDrive));
    // Axes 4 and 5, angular y and z, share one drive.
    w.SetJointDrive(joint_, 4, ToDrive(angularYZDrive));
    w.SetJointDrive(joint_, 5, ToDrive(angularYZDrive));
    w.SetJointTargetRotation(joint_, targetRotation);
    w.SetJointSolverIterations(joint_, solverIterations);
}

void JointDriveSettings::Fields(FieldList<JointDriveSettings>& f) {
    f("positionSpring", &JointDriveSettings::positionSpring);
    f("positionDamper", &JointDriveSettings::positionDamper);
    f("maximumForce", &JointDriveSettings::maximumForce);
}

}  // namespace engine
