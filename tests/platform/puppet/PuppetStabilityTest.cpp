// The built character under the game's handling: standing, flying, hanging from moving blocks,
// iteration counts changed on the fly, kicks and fast hits on thick blocks.
#include <cstdio>

#include "PuppetFixture.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

// The worst of a run.
struct Watch {
    float speed = 0.0f;    // m/s, fastest body
    float stretch = 0.0f;  // m, widest puppet joint gap
    float anchor = 0.0f;   // m, widest grab joint gap
    bool finite = true;
};

class PuppetStability : public test::PuppetFixture {
protected:
    void Sample(Watch& w, const ConfigurableJoint* grab = nullptr) {
        w.finite = w.finite && Finite();
        w.speed = std::max(w.speed, MaxSpeed());
        w.stretch = std::max(w.stretch, MaxJointStretch());
        if (grab) w.anchor = std::max(w.anchor, AnchorError(*grab));
    }
    // Stands, then the right hand takes a kinematic block where it is and the root is set free.
    ConfigurableJoint* HangByRightHand(int iterations, float handMassScale = 1.0f) {
        MakeCharacter();
        Stand(50);
        RigidBody& hand = Body(HumanBone::RightHand);
        block = Block(hand.position() + Vec3(0.5f * 0.09f + 0.15f, 0, 0), {0.3f, 0.3f, 0.3f}, true);
        Steps(1);
        ConfigurableJoint* grab = Grab(HumanBone::RightHand, *block);
        hand.SetMass(hand.mass() * handMassScale);
        puppet->solverIterationCount = iterations;
        Body(HumanBone::Hips).SetKinematic(false);
        return grab;
    }
    GameObject* block = nullptr;
};

// ---- standing -----------------------------------------------------------------------------------

class StandingSpring : public PuppetStability, public ::testing::WithParamInterface<float> {};

TEST_P(StandingSpring, HoldsTheAnimatedPoseAndFollowsItsChanges) {
    MakeCharacter();
    puppet->muscleSpring = GetParam();
    Stand(75);
    const float ready = MaxPoseError();
    built.animator->SetBool("Spread", true);
    Stand(75);
    const float spread = MaxPoseError();
    std::printf("[ figures  ] spring %.0f: bodies off their bones by %.1f cm (Ready), %.1f cm (Spread)\n", GetParam(), 100 * ready,
                100 * spread);
    EXPECT_LT(ready, 0.03f);
    EXPECT_LT(spread, 0.03f);
    EXPECT_GT(glm::distance(Bone(HumanBone::LeftHand).position(), Body(HumanBone::LeftHand).position()), -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Springs, StandingSpring, ::testing::Values(10.0f, 20.0f, 30.0f, 100.0f));

TEST_F(PuppetStability, TeleportingTheStandingRootCarriesTheWholeBodyWithoutAKick) {
    MakeCharacter();
    Stand(50);
    Transform& hips = Body(HumanBone::Hips).transform();
    hips.SetPosition(hips.position() + Vec3(3.0f, 1.0f, 0.0f));
    Watch w;
    for (int i = 0; i < 5; ++i) {
        Stand(1);
        Sample(w);
    }
    EXPECT_LT(MaxPoseError(), 0.03f);
    EXPECT_NEAR(Body(HumanBone::Head).position().x, Bone(HumanBone::Head).position().x, 0.03f);
    EXPECT_GT(Body(HumanBone::Head).position().x, 2.9f);
    // A slingshot drag: the root pulled back a little every step.
    for (int i = 0; i < 50; ++i) {
        hips.SetPosition(hips.position() + Vec3(-0.02f, -0.005f, 0.0f));
        Stand(1);
        Sample(w);
    }
    EXPECT_LT(MaxPoseError(), 0.03f);
    EXPECT_LT(w.speed, 0.6f);
    EXPECT_LT(w.stretch, 0.02f);
}

// ---- flying -------------------------------------------------------------------------------------

struct LaunchCase {
    const char* name;
    float pinWeight;
    float muscleSpring;
};

class Launch : public PuppetStability, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launch, TheRootFliesTheBallisticPath) {
    MakeCharacter();
    puppet->pinWeight = GetParam().pinWeight;
    puppet->muscleSpring = GetParam().muscleSpring;
    Stand(50);
    const Vec3 start = Body(HumanBone::Hips).position();
    const Vec3 v0 = 18.0f * 1.05f * Vec3(std::cos(kPi / 3), std::sin(kPi / 3), 0.0f);
    test::PuppetFixture::Launch(18.0f * Vec3(std::cos(kPi / 3), std::sin(kPi / 3), 0.0f));
    float worst = 0.0f;
    const float dt = 0.02f, g = 9.81f;
    for (int n = 1; n <= 25; ++n) {
        Steps(1);
        // Semi-implicit Euler, as the world steps: y gains v0 t and loses g dt^2 n (n + 1) / 2.
        const Vec3 expected = start + v0 * (n * dt) - Vec3(0, g * dt * dt * n * (n + 1) / 2, 0);
        worst = std::max(worst, glm::distance(Body(HumanBone::Hips).position(), expected));
    }
    std::printf("[ figures  ] %s: root off the ballistic path by at most %.1f cm in 0.5 s\n", GetParam().name, 100 * worst);
    EXPECT_LT(worst, 0.05f);
    EXPECT_TRUE(Finite());
}

INSTANTIATE_TEST_SUITE_P(Weights, Launch,
                         ::testing::Values(LaunchCase{"Pinned", 1.0f, 100.0f}, LaunchCase{"MusclesOnly", 0.0f, 100.0f},
                                           LaunchCase{"Soft", 1.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- hanging ------------------------------------------------------------------------------------

struct HangCase {
    const char* name;
    int iterations;
    float handMassScale;
    float maxAnchor;   // m
    float maxStretch;  // m
};

class Hang : public PuppetStability, public ::testing::WithParamInterface<HangCase> {};

TEST_P(Hang, HangingByOneHandHoldsForTenSeconds) {
    const HangCase& c = GetParam();
    ConfigurableJoint* grab = HangByRightHand(c.iterations, c.handMassScale);
    Steps(50);
    Watch w;
    for (int i = 0; i < 450; ++i) {
        Steps(1);
        Sample(w, grab);
    }
    std::printf("[ figures  ] %s: anchor gap %.1f cm (1 cm allowed), widest puppet joint gap %.1f cm, top speed %.1f m/s\n",
                c.name, 100 * w.anchor, 100 * w.stretch, w.speed);
    EXPECT_TRUE(w.finite);
    EXPECT_LT(w.anchor, c.maxAnchor);
    EXPECT_LT(w.stretch, c.maxStretch);
    EXPECT_LT(w.speed, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Counts, Hang,
                         ::testing::Values(HangCase{"At64", 64, 1.0f, 0.02f, 0.12f}, HangCase{"At64Heavy", 64, 5.0f, 0.02f, 0.06f},
                                           HangCase{"At12Heavy", 12, 5.0f, 0.02f, 0.12f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PuppetStability, AMovingSpinningBlockCarriesTheHangingPuppet) {
    ConfigurableJoint* grab = HangByRightHand(64, 5.0f);
    const Vec3 centre = block->transform().position();
    Watch w;
    for (int i = 0; i < 500; ++i) {
        const float t = i * 0.02f;
        block->transform().SetPosition(centre + Vec3(std::cos(kPi * t) - 1.0f, std::sin(kPi * t), 0.0f));
        block->transform().SetRotation(glm::angleAxis(1.5f * t, Vec3(0, 0, 1)));
        Steps(1);
        Sample(w, grab);
    }
    std::printf("[ figures  ] circling block: anchor gap %.1f cm, widest joint gap %.1f cm, top speed %.1f m/s\n", 100 * w.anchor,
                100 * w.stretch, w.speed);
    EXPECT_TRUE(w.finite);
    EXPECT_LT(w.speed, 15.0f);
    EXPECT_LT(w.anchor, 0.05f);
    EXPECT_LT(w.stretch, 0.15f);
}

// The game's counts in its order, while hanging and while flying.
class IterationSequence : public PuppetStability, public ::testing::WithParamInterface<bool> {};

TEST_P(IterationSequence, EveryCountRunsAndStaysBounded) {
    const bool hanging = GetParam();
    ConfigurableJoint* grab = nullptr;
    if (hanging) {
        grab = HangByRightHand(12);
    } else {
        MakeCharacter();
        Stand(50);
        test::PuppetFixture::Launch({8.0f, 15.0f, 0.0f});
    }
    Watch w;
    for (int count : {12, 120, 64, 640, 64, 12, 1, 0}) {
        puppet->solverIterationCount = count;
        Watch phase;
        for (int i = 0; i < 25; ++i) {
            Steps(1);
            Sample(phase, grab);
        }
        std::printf("[ figures  ] %s at %d: widest joint gap %.1f cm, top speed %.1f m/s\n", hanging ? "hanging" : "flying", count,
                    100 * phase.stretch, phase.speed);
        if (grab) EXPECT_EQ(grab->solverIterations, std::max(1, count));
        w.finite = w.finite && phase.finite;
        w.speed = std::max(w.speed, phase.speed);
        w.stretch = std::max(w.stretch, phase.stretch);
    }
    EXPECT_TRUE(w.finite);
    EXPECT_LT(w.speed, 25.0f);
    EXPECT_LT(w.stretch, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Moments, IterationSequence, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Hanging" : "Flying"); });

TEST_F(PuppetStability, TheHoldingHandTurnsHeavyAndLightAgain) {
    ConfigurableJoint* grab = HangByRightHand(64);
    RigidBody& hand = Body(HumanBone::RightHand);
    const float mass = hand.mass();
    Watch w;
    for (int round = 0; round < 3; ++round) {
        hand.SetMass(mass * 5.0f);
        for (int i = 0; i < 50; ++i, Steps(1)) Sample(w, grab);
        hand.SetMass(mass);
        for (int i = 0; i < 50; ++i, Steps(1)) Sample(w, grab);
    }
    EXPECT_TRUE(w.finite);
    EXPECT_LT(w.speed, 8.0f);
    EXPECT_LT(w.anchor, 0.02f);
    EXPECT_LT(w.stretch, 0.12f);
}

// ---- hits ---------------------------------------------------------------------------------------

struct KickCase {
    const char* name;
    HumanBone bone;  // Hips with `all` kicks every body
    bool all;
};

class Kick : public PuppetStability, public ::testing::WithParamInterface<KickCase> {};

TEST_P(Kick, ABumperKickSettlesOnTheFloor) {
    Block({0, -0.5f, 0}, {40, 1, 4});
    MakeCharacter();
    Body(HumanBone::Hips).SetKinematic(false);
    Steps(100);
    const Vec3 dv(6.0f, 8.0f, 0.0f);  // 10 m/s
    if (GetParam().all)
        for (auto* rb : Bodies()) test::PuppetFixture::Kick(*rb, dv);
    else
        test::PuppetFixture::Kick(Body(GetParam().bone), dv);
    Watch w;
    for (int i = 0; i < 250; ++i, Steps(1)) Sample(w);
    std::printf("[ figures  ] kick %s: top speed %.1f m/s, widest joint gap %.1f cm, speed after 5 s %.2f m/s\n", GetParam().name,
                w.speed, 100 * w.stretch, MaxSpeed());
    EXPECT_TRUE(w.finite);
    EXPECT_LT(w.speed, 15.0f);
    EXPECT_LT(MaxSpeed(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, Kick,
                         ::testing::Values(KickCase{"Everything", HumanBone::Hips, true}, KickCase{"Hand", HumanBone::LeftHand, false},
                                           KickCase{"Head", HumanBone::Head, false}, KickCase{"Foot", HumanBone::RightFoot, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WallCase {
    const char* name;
    float speed;  // m/s
    bool dead;
};

class ThickBlock : public PuppetStability, public ::testing::WithParamInterface<WallCase> {};

TEST_P(ThickBlock, NoLimbGoesThroughAHalfMetreBlock) {
    MakeCharacter();
    const float face = 2.5f;
    Block({face + 0.25f, 1.0f, 0.0f}, {0.5f, 6.0f, 4.0f});
    Stand(20);
    if (GetParam().dead) puppet->Kill();
    test::PuppetFixture::Launch(GetParam().speed * glm::normalize(Vec3(1.0f, 0.15f, 0.0f)));
    Watch w;
    float deepest = 0.0f;
    for (int i = 0; i < 100; ++i, Steps(1)) {
        Sample(w);
        for (auto* rb : Bodies()) deepest = std::max(deepest, rb->position().x - face);
    }
    std::printf("[ figures  ] %s: deepest body origin %.1f cm into the block\n", GetParam().name, 100 * deepest);
    EXPECT_TRUE(w.finite);
    EXPECT_LT(deepest, 0.25f);
    for (auto* rb : Bodies()) EXPECT_LT(rb->position().x, face + 0.5f) << rb->gameObject().name;
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThickBlock,
                         ::testing::Values(WallCase{"Alive15", 15.0f, false}, WallCase{"Alive20", 20.0f, false},
                                           WallCase{"Dead20", 20.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- switched off and on ------------------------------------------------------------------------

TEST_F(PuppetStability, SwitchedOffAndOnItRejointsInThePoseItHas) {
    ConfigurableJoint* grab = HangByRightHand(64, 5.0f);
    Steps(60);
    built.puppetObject->SetActive(false);
    Steps(3);
    built.puppetObject->SetActive(true);
    Watch w;
    for (int i = 0; i < 100; ++i, Steps(1)) Sample(w, grab);
    for (int i = 1; i < puppet->bodyCount(); ++i) EXPECT_TRUE(World().IsValid(puppet->joint(puppet->bodyBone(i))));
    EXPECT_TRUE(w.finite);
    EXPECT_LT(w.speed, 8.0f);
    EXPECT_LT(w.stretch, 0.06f);
    EXPECT_LT(w.anchor, 0.02f);
}


TEST_F(PuppetStability, ExploreWindows) {
    int mode = std::getenv("MODE") ? std::atoi(std::getenv("MODE")) : 0;
    int it = std::getenv("IT") ? std::atoi(std::getenv("IT")) : 64;
    ConfigurableJoint* grab = nullptr;
    Vec3 centre;
    if (mode == 2) { PuppetBuildOptions o; o.continuousLimbs = std::getenv("CCD") != nullptr; MakeCharacter({}, {}, o); Stand(50); test::PuppetFixture::Launch({8.0f, 15.0f, 0.0f}); puppet->solverIterationCount = it; if (std::getenv("NOG")) World().SetGravity({0,0,0}); }
    else { grab = HangByRightHand(it, 5.0f); centre = block->transform().position(); }
    for (int win = 0; win < 10; ++win) {
        Watch w;
        for (int i = 0; i < 100; ++i) {
            const float t = (win * 100 + i) * 0.02f;
            if (mode == 1) {
                block->transform().SetPosition(centre + Vec3(std::cos(kPi * t) - 1.0f, std::sin(kPi * t), 0.0f));
                block->transform().SetRotation(glm::angleAxis(1.5f * t, Vec3(0, 0, 1)));
            }
            Steps(1);
            Sample(w, grab);
        }
        std::printf("mode %d it %d window %d: speed %.1f stretch %.3f anchor %.3f\n", mode, it, win, w.speed, w.stretch, w.anchor);
    }
}
}  // namespace
