// The built character under the game's handling: standing, flying, hanging from moving blocks,
// iteration counts changed on the fly, kicks and fast hits on thick blocks.
#include <cstdio>
#include <ostream>

#include "PuppetFixture.h"

using namespace engine;

namespace {

// Puts the built character through standing, flight, hanging, hits and being switched off, and
// holds the worst values seen against limits. A test builds the scene with the fixture's helpers,
// advances it in steps of 0.02 s and feeds the state to a Watch through Sample(); many also print
// their figures. The root starts kinematic, and Launch(), HangByRightHand() or the test itself
// sets it free. Stand() zeroes all velocities before each step, so it suits only the standing
// phases; free motion needs Steps(). MakeCharacter() has to come first, since the other character
// helpers use the puppet it stores.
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
        // Once false, this stays false. It is needed beside the maxima because std::max(old, NaN)
        // returns the old value, so a simulation that blew up could otherwise keep harmless
        // looking figures.
        w.finite = w.finite && Finite();
        w.speed = std::max(w.speed, MaxSpeed());
        w.stretch = std::max(w.stretch, MaxJointStretch());
        // Without a grab joint the anchor gap stays 0.
        if (grab) w.anchor = std::max(w.anchor, AnchorError(*grab));
    }
    // Stands, then the right hand takes a kinematic block where it is and the root is set free.
    ConfigurableJoint* HangByRightHand(int iterations, float handMassScale = 1.0f) {
        MakeCharacter();
        Stand(50);
        RigidBody& hand = Body(HumanBone::RightHand);
        // The block is 0.3 wide, so 0.045 + 0.15 puts its near face 4.5 cm from the hand's origin.
        // The position is read after standing, when the arm has settled.
        block = Block(hand.position() + Vec3(0.5f * 0.09f + 0.15f, 0, 0), {0.3f, 0.3f, 0.3f}, true);
        Steps(1);
        ConfigurableJoint* grab = Grab(HumanBone::RightHand, *block);
        hand.SetMass(hand.mass() * handMassScale);
        puppet->solverIterationCount = iterations;
        // Comes last: until here the kinematic root carries the figure, and from the next step on
        // its weight hangs from the grab. Callers get the joint back before any step has been
        // taken in that state.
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
    // The same 2 cm limit applies to each spring from 10 to 100, so a soft spring may not sag
    // further than a stiff one. The error is measured against the bones as they are now, so the
    // second figure also shows that the bodies followed the change of pose.
    EXPECT_LT(ready, 0.02f);
    EXPECT_LT(spread, 0.02f);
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
    // The two checks before this one compare bodies with bones and would also pass if both had
    // stayed behind. This one shows that the head really made the 3 m move.
    EXPECT_GT(Body(HumanBone::Head).position().x, 2.9f);
    // A slingshot drag: the root pulled back a little every step.
    for (int i = 0; i < 50; ++i) {
        hips.SetPosition(hips.position() + Vec3(-0.02f, -0.005f, 0.0f));
        Stand(1);
        Sample(w);
    }
    EXPECT_LT(MaxPoseError(), 0.03f);
    // Covers the teleport and the drag. The drag alone moves the root at about 1.03 m/s (2.06 cm
    // per 0.02 s), so the limit holds only if the bodies are carried along with the root instead
    // of chasing it with their own velocity.
    EXPECT_LT(w.speed, 0.6f);
    EXPECT_LT(w.stretch, 0.02f);
}

// ---- flying -------------------------------------------------------------------------------------

struct LaunchCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const LaunchCase& c) { return os << c.name; }
    float pinWeight;
    float muscleSpring;
};

class Flight : public PuppetStability, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Flight, TheRootFliesTheBallisticPath) {
    MakeCharacter();
    puppet->pinWeight = GetParam().pinWeight;
    puppet->muscleSpring = GetParam().muscleSpring;
    Stand(50);
    const Vec3 start = Body(HumanBone::Hips).position();
    const Vec3 v0 = 18.0f * 1.05f * Vec3(std::cos(kPi / 3), std::sin(kPi / 3), 0.0f);
    // Launch() adds the 5 % itself, so the factor 1.05 appears in v0 but not in this argument.
    Launch(18.0f * Vec3(std::cos(kPi / 3), std::sin(kPi / 3), 0.0f));
    float worst = 0.0f;
    const float dt = 0.02f, g = 9.81f;
    for (int n = 1; n <= 25; ++n) {
        Steps(1);
        // Semi-implicit Euler, as the world steps: y gains v0 t and loses g dt^2 n (n + 1) / 2.
        const Vec3 expected = start + v0 * (n * dt) - Vec3(0, g * dt * dt * n * (n + 1) / 2, 0);
        worst = std::max(worst, glm::distance(Body(HumanBone::Hips).position(), expected));
    }
    std::printf("[ figures  ] %s: root off the ballistic path by at most %.1f cm in 0.5 s\n", GetParam().name, 100 * worst);
    // The stepwise sum matters at this tolerance: after 25 steps it gives a drop of 1.275 m, while
    // g t² / 2 gives 1.226 m, and that difference of 4.9 cm would already exceed the limit.
    EXPECT_LT(worst, 0.03f);
    EXPECT_TRUE(Finite());
}

INSTANTIATE_TEST_SUITE_P(Weights, Flight,
                         ::testing::Values(LaunchCase{"Pinned", 1.0f, 100.0f}, LaunchCase{"MusclesOnly", 0.0f, 100.0f},
                                           LaunchCase{"Soft", 1.0f, 10.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- hanging ------------------------------------------------------------------------------------

struct HangCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const HangCase& c) { return os << c.name; }
    int iterations;
    float handMassScale;
    bool dead;
    float maxAnchor;   // m
    float maxStretch;  // m
};

class Hang : public PuppetStability, public ::testing::WithParamInterface<HangCase> {};

TEST_P(Hang, HangingByOneHandHoldsForTenSeconds) {
    const HangCase& c = GetParam();
    ConfigurableJoint* grab = HangByRightHand(c.iterations, c.handMassScale);
    if (c.dead) puppet->Kill();
    // The first second, in which the body drops into the grab, is not sampled. The 450 steps that
    // follow make up the other nine.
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

// The anchor limit is twice the 1 cm the grab joint allows. At 64 iterations a hand five times as
// heavy has to halve the permitted stretch, from 10 cm to 5 cm; at 12 iterations the heavy hand
// gets 10 cm again.
INSTANTIATE_TEST_SUITE_P(Counts, Hang,
                         ::testing::Values(HangCase{"At64", 64, 1.0f, false, 0.02f, 0.10f},
                                           HangCase{"At64Heavy", 64, 5.0f, false, 0.02f, 0.05f},
                                           HangCase{"At12Heavy", 12, 5.0f, false, 0.02f, 0.10f},
                                           HangCase{"DeadAt64", 64, 1.0f, true, 0.02f, 0.10f}),
                         [](const auto& param) { return std::string(param.param.name); });

// The block circles at the hanging body's own swing period (2 s): the worst case.
TEST_F(PuppetStability, AMovingSpinningBlockCarriesTheHangingPuppet) {
    ConfigurableJoint* grab = HangByRightHand(64, 5.0f);
    const Vec3 centre = block->transform().position();
    Watch w;
    for (int i = 0; i < 500; ++i) {
        const float t = i * 0.02f;
        // The -1 makes the offset zero at t = 0, so the block starts without a jump. It then runs
        // on a circle of radius 1 m at about 3.1 m/s, five rounds in 500 steps. Each position is
        // computed from the stored centre, so no error builds up.
        block->transform().SetPosition(centre + Vec3(std::cos(kPi * t) - 1.0f, std::sin(kPi * t), 0.0f));
        block->transform().SetRotation(glm::angleAxis(1.5f * t, Vec3(0, 0, 1)));
        Steps(1);
        Sample(w, grab);
    }
    std::printf("[ figures  ] circling block: anchor gap %.1f cm, widest joint gap %.1f cm, top speed %.1f m/s\n", 100 * w.anchor,
                100 * w.stretch, w.speed);
    EXPECT_TRUE(w.finite);
    EXPECT_LT(w.speed, 20.0f);
    EXPECT_LT(w.anchor, 0.02f);
    EXPECT_LT(w.stretch, 0.15f);
}

// The game grabs when a flying hand reaches a block: the hand stops dead, the body swings on.
class GrabInFlight : public PuppetStability, public ::testing::WithParamInterface<float> {};

TEST_P(GrabInFlight, CatchingABlockAtSpeedSwingsWithoutTearing) {
    MakeCharacter();
    Stand(20);
    RigidBody& hand = Body(HumanBone::RightHand);
    block = Block(hand.position() + Vec3(2.5f, 1.0f, 0.0f), {0.5f, 0.5f, 0.5f}, true);
    // Aims 0.6 m above the block to make up for the fall. At 8 m/s (8.4 after Launch) the hand
    // covers the 2.5 m in about 0.35 s and drops about 0.6 m on the way, which brings it to the
    // block's height.
    Launch(GetParam() * glm::normalize(Vec3(2.5f, 1.6f, 0.0f)));
    ConfigurableJoint* grab = nullptr;
    for (int i = 0; i < 100 && !grab; ++i) {
        Steps(1);
        // Measured to the block's centre. Its half width is 0.25, so the hand is caught up to 0.2
        // m before it reaches a face.
        if (glm::distance(hand.position(), block->transform().position()) < 0.45f) {
            grab = Grab(HumanBone::RightHand, *block);
            hand.SetMass(hand.mass() * 5.0f);
            puppet->solverIterationCount = 64;
        }
    }
    // Must be fatal: Sample() accepts a null joint, and the limits below would then be judged on a
    // free flight.
    ASSERT_NE(grab, nullptr) << "the hand never reached the block";
    Watch caught, after;
    // Sampling before stepping includes the instant of the catch. The jolt gets its own half
    // second and a looser stretch limit (30 cm) than the four seconds of swinging after it (8 cm).
    for (int i = 0; i < 25; ++i, Steps(1)) Sample(caught, grab);
    for (int i = 0; i < 200; ++i, Steps(1)) Sample(after, grab);
    std::printf("[ figures  ] caught at %.0f m/s: widest joint gap %.1f cm at the catch, %.1f cm after; top speed %.1f m/s\n",
                GetParam(), 100 * caught.stretch, 100 * after.stretch, std::max(caught.speed, after.speed));
    EXPECT_TRUE(caught.finite && after.finite);
    EXPECT_LT(std::max(caught.speed, after.speed), 1.5f * GetParam());
    EXPECT_LT(caught.stretch, 0.3f);
    EXPECT_LT(after.stretch, 0.08f);
    EXPECT_LT(after.anchor, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GrabInFlight, ::testing::Values(8.0f, 15.0f));

// The game's counts in its order, while hanging and while flying.
class IterationSequence : public PuppetStability, public ::testing::WithParamInterface<bool> {};

TEST_P(IterationSequence, EveryCountRunsAndStaysBounded) {
    const bool hanging = GetParam();
    ConfigurableJoint* grab = nullptr;
    if (hanging) {
        grab = HangByRightHand(12, 5.0f);
    } else {
        MakeCharacter();
        Stand(50);
        Launch({8.0f, 15.0f, 0.0f});
    }
    Watch w;
    // The counts run on the same character without a reset, so each phase starts from the motion
    // and stretch the previous one left behind.
    for (int count : {12, 120, 64, 640, 64, 12, 1, 0}) {
        puppet->solverIterationCount = count;
        Watch phase;
        for (int i = 0; i < 25; ++i) {
            Steps(1);
            Sample(phase, grab);
        }
        std::printf("[ figures  ] %s at %d: widest joint gap %.1f cm, top speed %.1f m/s\n", hanging ? "hanging" : "flying", count,
                    100 * phase.stretch, phase.speed);
        if (grab) {
            // A count of 0 still has to give the joint one iteration. The check follows the steps
            // because the puppet's number reaches its joints while the engine steps.
            EXPECT_EQ(World().GetJointSettings(grab->joint()).iterations, std::max(1, count));
        }
        w.finite = w.finite && phase.finite;
        w.speed = std::max(w.speed, phase.speed);
        w.stretch = std::max(w.stretch, phase.stretch);
    }
    // One iteration leaves a hanging chain stretched (about 40 cm), but it holds there.
    EXPECT_TRUE(w.finite);
    // There is no floor in the flying case. After the 4 s of all eight phases the launch at 8.4
    // m/s across and 15.75 m/s up has become a fall of about 23.5 m/s, or 25 m/s in total, so the
    // limit has to lie above that.
    EXPECT_LT(w.speed, hanging ? 8.0f : 30.0f);
    EXPECT_LT(w.stretch, hanging ? 0.4f : 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Moments, IterationSequence, ::testing::Bool(),
                         [](const auto& param) { return std::string(param.param ? "Hanging" : "Flying"); });

TEST_F(PuppetStability, TheHoldingHandTurnsHeavyAndLightAgain) {
    ConfigurableJoint* grab = HangByRightHand(64);
    RigidBody& hand = Body(HumanBone::RightHand);
    // Both settings derive from this stored value. Scaling the current mass each round would lead
    // to 5, 25 and 125 times the original if it were not put back exactly.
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
    friend std::ostream& operator<<(std::ostream& os, const KickCase& c) { return os << c.name; }
    HumanBone bone;  // Hips with `all` kicks every body
    bool all;
};

class Kick : public PuppetStability, public ::testing::WithParamInterface<KickCase> {};

TEST_P(Kick, ABumperKickSettlesOnTheFloor) {
    Block({0, -0.5f, 0}, {40, 1, 4});
    MakeCharacter();
    Body(HumanBone::Hips).SetKinematic(false);
    // Two seconds for the freed figure to drop onto the floor, whose top is at y = 0, so the kick
    // meets a body already lying there.
    Steps(100);
    const Vec3 dv(6.0f, 8.0f, 0.0f);  // 10 m/s
    if (GetParam().all)
        for (auto* rb : Bodies()) Bump(*rb, dv);
    else
        Bump(Body(GetParam().bone), dv);
    Watch w;
    for (int i = 0; i < 250; ++i, Steps(1)) Sample(w);
    std::printf("[ figures  ] kick %s: top speed %.1f m/s, widest joint gap %.1f cm, speed after 5 s %.2f m/s\n", GetParam().name,
                w.speed, 100 * w.stretch, MaxSpeed());
    EXPECT_TRUE(w.finite);
    EXPECT_LT(w.speed, 15.0f);
    // Reads the speed at the end of the run, not the worst one in `w`: five seconds after the kick
    // the figure has to be almost still.
    EXPECT_LT(MaxSpeed(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, Kick,
                         ::testing::Values(KickCase{"Everything", HumanBone::Hips, true}, KickCase{"Hand", HumanBone::LeftHand, false},
                                           KickCase{"Head", HumanBone::Head, false}, KickCase{"Foot", HumanBone::RightFoot, false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct WallCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const WallCase& c) { return os << c.name; }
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
    // At 20 m/s, 21 with Launch's 5 %, a body advances about 0.42 m a step, nearly the block's
    // thickness of 0.5 m. A collision test at the end positions alone could therefore miss much of
    // the block.
    Launch(GetParam().speed * glm::normalize(Vec3(1.0f, 0.15f, 0.0f)));
    Watch w;
    float deepest = 0.0f;
    for (int i = 0; i < 100; ++i, Steps(1)) {
        Sample(w);
        // Negative while a body is still in front of the face, so `deepest` stays 0 until an
        // origin enters. The limit of 0.25 is the middle of the block.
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
                         [](const auto& param) { return std::string(param.param.name); });

// ---- switched off and on ------------------------------------------------------------------------

// The object switched off drops the bodies and their joints; the component switched off only
// stops driving them.
class SwitchedOff : public PuppetStability, public ::testing::WithParamInterface<bool> {};

TEST_P(SwitchedOff, OnAgainItHoldsTogetherInThePoseItHas) {
    const bool wholeObject = GetParam();
    ConfigurableJoint* grab = HangByRightHand(64, 5.0f);
    Steps(60);
    Watch off;
    if (wholeObject) built.puppetObject->SetActive(false);
    else puppet->SetEnabled(false);
    // Time passes in both cases, but with the whole object off there are no bodies to measure.
    // `off` then keeps its initial values, and its checks below apply only to the component case.
    for (int i = 0; i < 25; ++i, Steps(1))
        if (!wholeObject) Sample(off, grab);
    if (wholeObject) built.puppetObject->SetActive(true);
    else puppet->SetEnabled(true);
    Watch on;
    for (int i = 0; i < 100; ++i, Steps(1)) Sample(on, grab);
    // Switching the object off dropped the joints, so valid handles here show they were made
    // again. The limits on `on` then show that they hold the figure from the first moment, as
    // sampling starts before the first step.
    for (int i = 1; i < puppet->bodyCount(); ++i) EXPECT_TRUE(World().IsValid(puppet->joint(puppet->bodyBone(i))));
    EXPECT_TRUE(off.finite && on.finite);
    EXPECT_LT(off.stretch, 0.06f);
    EXPECT_LT(on.speed, 8.0f);
    EXPECT_LT(on.stretch, 0.06f);
    EXPECT_LT(on.anchor, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(What, SwitchedOff, ::testing::Bool(),
                         [](const auto& param) { return std::string(param.param ? "Object" : "Component"); });

}  // namespace
