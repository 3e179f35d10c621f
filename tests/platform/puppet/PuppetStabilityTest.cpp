// The built character under the game's handling: standing, flying, hanging from moving blocks.
#include <cstdlib>
#include "PuppetFixture.h"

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
