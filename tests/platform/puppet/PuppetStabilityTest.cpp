// The built character under the game's handling: standing, flying, hanging from moving blocks.
#include <cstdlib>
#include "PuppetFixture.h"
#include "platform/physics/PhysicsJoint.h"
static engine::Vec3 PhysicsJoint_Euler(const engine::Quat& q) { return engine::PhysicsJoint::EulerOf(q); }

using namespace engine;

namespace {
float Env(const char* n, float d) { const char* v = std::getenv(n); return v ? std::atof(v) : d; }
class PuppetStability : public test::PuppetFixture {};
}  // namespace

TEST_F(PuppetStability, Explore) {
    float pin = Env("PIN", 0), spring = Env("SPRING", 100), mw = Env("MW", 1); int iters = Env("IT", 12);
    PuppetBuildOptions o; o.maxAngularVelocity = Env("MAXW", 20);
    MakeCharacter({}, {}, o);
    Stand(100);
    std::printf("pin %.1f spring %.0f iters %d stand: pose error %.4f stretch %.4f\n", pin, spring, iters, MaxPoseError(), MaxJointStretch());
    GameObject* block = Block(Body(HumanBone::RightHand).position() + Vec3(0.045f, 0, 0), {0.3f, 0.3f, 0.3f}, true);
    Steps(1);
    auto* j = Grab(HumanBone::RightHand, *block);
    if (Env("GRABSPRING", 100) != 100) j->angularXDrive.positionSpring = j->angularYZDrive.positionSpring = Env("GRABSPRING", 100);
    Body(HumanBone::Hips).SetKinematic(false);
    Body(HumanBone::RightHand).SetMass(Body(HumanBone::RightHand).mass() * Env("HANDX", 1));
    puppet->solverIterationCount = iters;
    puppet->pinWeight = pin;
    puppet->muscleSpring = spring;
    puppet->muscleWeight = mw;
    Steps(1);
    if (Env("ERP", 0) > 0) World().SetJointErp(Env("ERP", 0));
    float maxA = 0, maxS = 0, maxV = 0, sumS = 0;
    std::vector<float> per(16);
    for (int s = 0; s < 500; ++s) {
        Steps(1);
        if (s > 100) { maxA = std::max(maxA, AnchorError(*j)); maxS = std::max(maxS, MaxJointStretch()); sumS += MaxJointStretch() / 399; maxV = std::max(maxV, MaxSpeed());
          for (int i = 1; i < 16; ++i) per[i] = std::max(per[i], glm::length(World().GetJointOffset(puppet->joint(puppet->bodyBone(i))))); }
    }
    std::printf("   after 2..10 s: anchor %.4f stretch %.4f (mean %.4f) maxspeed %.3f final speed %.3f hips %.3f %.3f\n", maxA, maxS, sumS, maxV, MaxSpeed(), Body(HumanBone::Hips).position().x, Body(HumanBone::Hips).position().y);
    for (int i = 1; i < 16; ++i) std::printf("  %s %.3f", HumanBoneName(puppet->bodyBone(i)), per[i]);
    std::printf("\n");
}

TEST_F(PuppetStability, ExploreStand) {
    float pin = Env("PIN", 1), spring = Env("SPRING", 100);
    MakeCharacter();
    puppet->pinWeight = pin; puppet->muscleSpring = spring;
    if (Env("NOZERO", 0) > 0) Steps(150); else Stand(150);
    std::printf("stand pin %.1f spring %.0f: pose error %.4f stretch %.4f\n", pin, spring, MaxPoseError(), MaxJointStretch());
    for (int i = 0; i < 16; ++i) std::printf(" %s %.3f", HumanBoneName(puppet->bodyBone(i)), glm::distance(puppet->body(i)->position(), Bone(puppet->bodyBone(i)).position()));
    std::printf("\n");
}

TEST_F(PuppetStability, ExploreAngles) {
    MakeCharacter();
    puppet->pinWeight = 0;
    Stand(150);
    for (int i = 1; i < 16; ++i) {
        HumanBone b = puppet->bodyBone(i);
        Vec3 a = glm::degrees(World().GetJointAngles(puppet->joint(b)));
        Quat local = Bone(b).localRotation;
        Quat relBody = glm::conjugate(Body(*HumanBoneParent(b)).rotation()) * Body(b).rotation();
        Vec3 e = EulerFromQuat(relBody);
        std::printf("%s angles %.1f %.1f %.1f  bone local euler(engine) %.1f %.1f %.1f body rel %.1f %.1f %.1f\n", HumanBoneName(b), a.x, a.y, a.z, EulerFromQuat(local).x, EulerFromQuat(local).y, EulerFromQuat(local).z, e.x, e.y, e.z);
    }
}

TEST(PuppetJointProbe, Convention) {
    for (int dyn = 0; dyn < 2; ++dyn) for (int rotAxes = 0; rotAxes < 2; ++rotAxes) {
    PhysicsWorld w;
    w.SetGravity({0, 0, 0});
    BodyDesc a; a.shape.halfExtents = Vec3(0.1f); a.mass = dyn ? 2.0f : 0.0f; a.position = {0, 5, 0};
    BodyDesc b; b.shape.halfExtents = {0.5f, 0.05f, 0.05f}; b.mass = 1.0f; b.position = {0.5f, 5, 0}; b.shape.centre = {0.5f, 0, 0}; b.position = {0, 5, 0};
    BodyId ia = w.CreateBody(a), ib = w.CreateBody(b);
    JointDesc d; d.a = ia; d.b = ib; d.anchor = {0, 0, 0};
    d.axes = rotAxes ? glm::angleAxis(1.0f, glm::normalize(Vec3(1, 2, 3))) : Quat(1, 0, 0, 0);
    for (int i = 0; i < 3; ++i) { d.angular[i] = {JointMotion::Free, 0, 0}; d.angularDrive[i] = {50.0f, 5.0f}; }
    d.angular[1] = {JointMotion::Limited, -1.5f, 1.5f};
    JointId j = w.CreateJoint(d);
    Quat target = glm::angleAxis(0.6f, Vec3(0, 0, 1)) * glm::angleAxis(-0.4f, Vec3(1, 0, 0)) * glm::angleAxis(0.3f, Vec3(0, 1, 0));
    w.SetJointTargetRotation(j, target);
    for (int s = 0; s < 300; ++s) w.Step();
    Quat frameA = w.GetRotation(ia) * d.axes, frameB = w.GetRotation(ib) * d.axes;
    Quat rel = glm::conjugate(frameA) * frameB;
    Vec3 ang = w.GetJointAngles(j);
    std::printf("dyn %d axes %d: |dot(rel,target)| %.4f |dot(rel,inv target)| %.4f angles %.3f %.3f %.3f euler(target) %.3f %.3f %.3f\n", dyn, rotAxes,
        std::abs(glm::dot(rel, target)), std::abs(glm::dot(rel, glm::conjugate(target))), ang.x, ang.y, ang.z,
        PhysicsJoint_Euler(target).x, PhysicsJoint_Euler(target).y, PhysicsJoint_Euler(target).z);
    }
}

TEST(PuppetJointProbe, Shoulder) {
    for (int useMuscle = 0; useMuscle < 2; ++useMuscle) {
    PhysicsWorld w;
    w.SetGravity({0, 0, 0});
    BodyDesc a; a.shape.halfExtents = Vec3(0.1f); a.mass = 2.0f; a.position = {0, 5, 0};
    BodyDesc b; b.shape.halfExtents = {0.15f, 0.05f, 0.05f}; b.mass = 1.0f; b.position = {-0.2f, 5, 0}; b.shape.centre = {-0.15f, 0, 0};
    BodyId ia = w.CreateBody(a), ib = w.CreateBody(b);
    const AnatomicalJoint& an = AnatomicalJoint::Of(HumanBone::LeftUpperArm);
    Quat boneLocal = QuatFromEuler({10, 0, 72});
    JointId j;
    Quat relTarget = glm::conjugate(an.axes) * boneLocal * an.axes;
    if (useMuscle) {
        static std::vector<Muscle> keep;
        keep.emplace_back(0, 1, an, RigidPose{{-0.2f, 0, 0}, Quat(1,0,0,0)}, an.axes);
        keep.back().Connect(w, ia, ib, 10);
        j = keep.back().joint();
        keep.back().Aim(w, Quat(1,0,0,0), boneLocal);
        std::array<JointDrive,3> dr; dr.fill({5.0f, 0.5f}); keep.back().Drive(w, dr);
    } else {
        JointDesc d; d.a = ia; d.b = ib; d.anchor = {-0.2f, 0, 0}; d.axes = an.axes;
        for (int i = 0; i < 3; ++i) { d.angular[i] = {JointMotion::Limited, glm::radians(an.lower[i]), glm::radians(an.upper[i])}; d.angularDrive[i] = {5.0f, 0.5f}; }
        j = w.CreateJoint(d);
        w.SetJointTargetRotation(j, relTarget);
    }
    for (int s = 0; s < 300; ++s) w.Step();
    Quat rel = glm::conjugate(w.GetRotation(ia)) * w.GetRotation(ib);
    Vec3 ang = glm::degrees(w.GetJointAngles(j));
    Vec3 e = EulerFromQuat(rel);
    std::printf("muscle %d: body rel %.1f %.1f %.1f (want 10 0 72) angles %.1f %.1f %.1f euler(relTarget) %.1f %.1f %.1f\n", useMuscle, e.x, e.y, e.z, ang.x, ang.y, ang.z,
      glm::degrees(PhysicsJoint_Euler(relTarget).x), glm::degrees(PhysicsJoint_Euler(relTarget).y), glm::degrees(PhysicsJoint_Euler(relTarget).z));
    }
}
