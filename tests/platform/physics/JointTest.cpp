// 6-DOF joints: holding, axis motions, drives, kinematic carrying and solver iterations.
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// Builds a joint that pins a point and leaves rotation open. The linear axes keep their locked
// default, and the anchor is given in a's frame. The loop frees all three angular axes first, then
// Y is narrowed to +-1.5 rad, just short of pi/2 (~1.571), where a three-angle split with Y in the
// middle can no longer tell the other two axes apart.
JointDesc BallJoint(BodyId a, BodyId b, const glm::vec3& anchor) {
    JointDesc desc;
    desc.a = a;
    desc.b = b;
    desc.anchor = anchor;
    for (JointAxis& axis : desc.angular) axis.motion = JointMotion::Free;
    desc.angular[1] = {JointMotion::Limited, -1.5f, 1.5f};
    return desc;
}

// Where a point fixed in a body (in its frame) is now.
glm::vec3 WorldPoint(const PhysicsWorld& world, BodyId body, const glm::vec3& local) {
    return world.GetPosition(body) + world.GetRotation(body) * local;
}

glm::vec3 LocalPoint(const PhysicsWorld& world, BodyId body, const glm::vec3& point) {
    // The exact inverse of WorldPoint: the position is taken off first, then the rotation undone.
    // Swapping the two steps would give a wrong point for any rotated body away from the origin.
    return glm::inverse(world.GetRotation(body)) * (point - world.GetPosition(body));
}

// A chain hanging from a static block, each link joined at its top end to the one above; it
// starts tilted, so gravity swings it.
struct Chain {
    BodyId top;
    std::vector<BodyId> links;
    // joints[i] connects links[i] to links[i - 1], or to the top block when i is 0.
    // WorstAnchorError relies on these indices matching.
    std::vector<JointId> joints;
    std::vector<glm::vec3> anchorsInA;  // per joint, in the upper body's frame
    std::vector<glm::vec3> anchorsInB;  // in the lower body's frame, from the poses when made
};

// Builds the chain from the top down, so each link can be joined to a body that already exists.
// With the default tilt, down is about (0.64, -0.76, 0). Link i has its anchor 0.8 * i m along
// that line and its centre 0.4 m further: link 1 is anchored at 0.8 m and centred at 1.2 m.
// Neighbouring links therefore meet end to end and no joint starts with an error to correct.
Chain HangChain(PhysicsScene& scene, int links, float mass, float tilt = 0.7f) {
    const glm::vec3 top(0.0f, 10.0f, 0.0f);
    const glm::quat turn = glm::angleAxis(tilt, glm::vec3(0, 0, 1));
    const glm::vec3 down = turn * glm::vec3(0.0f, -1.0f, 0.0f);
    constexpr float kLength = 0.8f;  // m
    Chain chain;
    chain.top = scene.CreateBox(top, 0.0f, glm::vec3(0.2f));
    BodyId above = chain.top;
    for (int i = 0; i < links; ++i) {
        const glm::vec3 anchor = top + down * (kLength * static_cast<float>(i));
        BodyDesc desc;
        desc.shape.halfExtents = {0.1f, 0.5f * kLength, 0.1f};
        desc.position = anchor + down * (0.5f * kLength);
        desc.rotation = turn;
        desc.mass = mass;
        const BodyId link = scene.world.CreateBody(desc);
        JointDesc joint = BallJoint(above, link, LocalPoint(scene.world, above, anchor));
        chain.joints.push_back(scene.world.CreateJoint(joint));
        chain.anchorsInA.push_back(joint.anchor);
        // Only the upper body's anchor goes into the joint description. The lower one is worked
        // out here from the starting poses, before a step can move them, so that drift can be
        // measured later.
        chain.anchorsInB.push_back(LocalPoint(scene.world, link, anchor));
        chain.links.push_back(link);
        above = link;
    }
    return chain;
}

// Measures the gap at each joint from the body poses alone, without asking the joint, by carrying
// both stored anchors to world space. Returns the largest gap in metres, or 0 for a chain without
// joints.
float WorstAnchorError(const PhysicsWorld& world, const Chain& chain) {
    float worst = 0.0f;
    for (size_t i = 0; i < chain.joints.size(); ++i) {
        const BodyId a = i == 0 ? chain.top : chain.links[i - 1];
        const glm::vec3 pa = WorldPoint(world, a, chain.anchorsInA[i]);
        const glm::vec3 pb = WorldPoint(world, chain.links[i], chain.anchorsInB[i]);
        worst = std::max(worst, glm::length(pa - pb));
    }
    return worst;
}

TEST_F(PhysicsFixture, AChainOfBallJointsHoldsTogetherUnderGravity) {
    const Chain chain = HangChain(*this, 4, 2.0f);
    float worst = 0.0f;
    // The error is sampled through the whole swing, where the load is highest; the tighter bound
    // below applies only to the last pose.
    Simulate(3.0f, [&](int) { worst = std::max(worst, WorstAnchorError(world, chain)); });

    EXPECT_LT(worst, 0.02f);
    EXPECT_LT(WorstAnchorError(world, chain), 0.01f);
    EXPECT_LT(world.GetPosition(chain.links.back()).y, 9.0f) << "it swings down";
    EXPECT_NEAR(glm::length(world.GetJointOffset(chain.joints[0])), 0.0f, 0.005f);
}

// A body held to the world, kicked on every axis at once; the axes are the world's.
struct AxisCase {
    const char* name;
    JointMotion linearX;
    JointMotion angularZ;
    float angularXLimit;  // rad, > 0 limits angular x to +-this, else locked
    bool movesX;
    bool turnsZ;
};

class AxisMotionTest : public PhysicsTableFixture<AxisCase> {};

TEST_P(AxisMotionTest, OnlyTheFreedAxesMove) {
    const AxisCase& c = GetParam();
    world.SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId body = CreateBox({0.0f, 0.0f, 0.0f}, 1.0f, glm::vec3(0.3f));
    JointDesc desc;
    // Leaving b unset ties the body to the world instead of to a second body. The axes not changed
    // below stay locked.
    desc.a = body;
    desc.linear[0].motion = c.linearX;
    desc.angular[2].motion = c.angularZ;
    if (c.angularXLimit > 0.0f) desc.angular[0] = {JointMotion::Limited, -c.angularXLimit, c.angularXLimit};
    world.CreateJoint(desc);
    // The kick is the same in every case, so only the joint decides what moves. Undamped, a free x
    // would travel about 1 m, and a free z would turn 2 rad, giving q.z = sin(1) ~ 0.84; the
    // thresholds of 0.3 and 0.2 are far below both.
    world.SetLinearVelocity(body, {1.0f, 1.0f, 1.0f});
    world.SetAngularVelocity(body, {2.0f, 2.0f, 2.0f});

    Simulate(1.0f);

    const glm::vec3 p = world.GetPosition(body);
    const glm::quat q = world.GetRotation(body);
    EXPECT_EQ(std::abs(p.x) > 0.3f, c.movesX) << p.x;
    EXPECT_NEAR(p.y, 0.0f, 2e-3f);
    EXPECT_NEAR(p.z, 0.0f, 2e-3f);
    EXPECT_NEAR(q.y, 0.0f, 2e-3f);
    EXPECT_EQ(std::abs(q.z) > 0.2f, c.turnsZ) << q.z;
    // For a turn about x alone q.x is sin(angle / 2), hence twice the arcsine. The cases that let
    // x turn keep y and z locked, so this holds there. The clamp stops rounding just past 1 from
    // giving NaN.
    const float xAngle = std::abs(2.0f * std::asin(std::clamp(q.x, -1.0f, 1.0f)));
    if (c.angularXLimit > 0.0f) {
        // At 2 rad/s the 0.4 rad limit is reached in about 0.2 s. The body must have turned at
        // least half of the range, which shows the axis is limited and not locked, and may
        // overshoot by 0.05 rad at most.
        EXPECT_GT(xAngle, 0.5f * c.angularXLimit);
        EXPECT_LT(xAngle, c.angularXLimit + 0.05f);
    } else {
        EXPECT_NEAR(xAngle, 0.0f, 4e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Axes, AxisMotionTest,
    ::testing::Values(AxisCase{"AllLocked", JointMotion::Locked, JointMotion::Locked, 0.0f, false, false},
                      AxisCase{"SlidesOnX", JointMotion::Free, JointMotion::Locked, 0.0f, true, false},
                      AxisCase{"TurnsOnZ", JointMotion::Locked, JointMotion::Free, 0.0f, false, true},
                      AxisCase{"SlidesAndTurns", JointMotion::Free, JointMotion::Free, 0.0f, true, true},
                      AxisCase{"SlidesAndTwists", JointMotion::Free, JointMotion::Locked, 0.4f, true, false},
                      AxisCase{"XWithinLimits", JointMotion::Locked, JointMotion::Locked, 0.4f, false, false}),
    CaseName());

TEST_F(PhysicsFixture, JointedBodiesDoNotCollideUntilTheJointGoes) {
    world.SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId a = CreateBox({0.0f, 0.0f, 0.0f});
    const BodyId b = CreateBox({0.6f, 0.0f, 0.0f});  // overlapping a
    JointDesc desc;
    desc.a = a;
    desc.b = b;
    // With the linear axes free the joint does not hold the distance. It stays at 0.6 m only
    // because the pair's collision is off; otherwise the 0.4 m overlap would push the boxes apart,
    // as it does once the joint is gone.
    for (JointAxis& axis : desc.linear) axis.motion = JointMotion::Free;
    const JointId joint = world.CreateJoint(desc);
    Simulate(0.5f);
    EXPECT_NEAR(world.GetPosition(b).x - world.GetPosition(a).x, 0.6f, 1e-3f);

    world.DestroyJoint(joint);
    EXPECT_FALSE(world.IsValid(joint));
    Simulate(0.5f);
    EXPECT_GT(world.GetPosition(b).x - world.GetPosition(a).x, 0.9f);
}

TEST_F(PhysicsFixture, DestroyingABodyDestroysItsJoints) {
    const Chain chain = HangChain(*this, 2, 1.0f);
    // This link is the lower body of joint 0 and the upper body of joint 1, so both roles are
    // covered.
    world.DestroyBody(chain.links[0]);
    EXPECT_FALSE(world.IsValid(chain.joints[0]));
    EXPECT_FALSE(world.IsValid(chain.joints[1]));
    Simulate(0.5f);
    EXPECT_LT(world.GetPosition(chain.links[1]).y, 9.0f) << "the lower link falls free";
}

// A block moved along a smooth path carries a body hanging from it.
TEST_F(PhysicsFixture, KinematicMoveCarriesAJointedBodySmoothly) {
    BodyDesc blockDesc;
    blockDesc.kinematic = true;
    blockDesc.shape.halfExtents = {0.5f, 0.1f, 0.5f};
    blockDesc.position = {0.0f, 5.0f, 0.0f};
    const BodyId block = world.CreateBody(blockDesc);
    // The load's top is at 4.4 + 0.5 = 4.9, exactly the underside of the block, where the anchor
    // lies. The joint therefore starts closed.
    const BodyId load = CreateBox({0.0f, 4.4f, 0.0f}, 3.0f, {0.2f, 0.5f, 0.2f});
    const glm::vec3 anchorInBlock(0.0f, -0.1f, 0.0f);
    const JointId joint = world.CreateJoint(BallJoint(block, load, anchorInBlock));
    ASSERT_TRUE(world.IsValid(joint));
    // Taken before the first step, while both bodies still have the poses the joint was made with.
    const glm::vec3 anchorInLoad = LocalPoint(world, load, WorldPoint(world, block, anchorInBlock));

    const float amplitude = 0.5f;
    const float omega = 1.5f;  // rad/s
    // The path starts at x = 0 with zero speed, so the load gets no jolt at the start, and it
    // swings between 0 and 1 m.
    auto blockX = [&](int step) { return amplitude * (1.0f - std::cos(omega * PhysicsWorld::kStep * static_cast<float>(step))); };
    float worstError = 0.0f;
    float worstJump = 0.0f;  // m/s, largest velocity change of the load in one step
    float worstBlockSpeedError = 0.0f;
    glm::vec3 lastVelocity(0.0f);
    Simulate(4.0f, [&](int step) {
        const glm::vec3 v = world.GetLinearVelocity(load);
        worstJump = std::max(worstJump, glm::length(v - lastVelocity));
        lastVelocity = v;
        worstError = std::max(worstError, glm::length(WorldPoint(world, block, anchorInBlock) - WorldPoint(world, load, anchorInLoad)));
        // The callback runs before its step, so at this point the block should have reached
        // blockX(step). The speed it reports belongs to the step just finished, and at step 0
        // there is none to compare with.
        if (step > 0) {
            const float pathSpeed = (blockX(step) - blockX(step - 1)) / PhysicsWorld::kStep;
            worstBlockSpeedError = std::max(worstBlockSpeedError, std::abs(world.GetLinearVelocity(block).x - pathSpeed));
        }
        // The target is the pose for the end of the coming step, hence step + 1. The quaternion is
        // written w first, so this is no rotation.
        world.MoveKinematic(block, {blockX(step + 1), 5.0f, 0.0f}, {1, 0, 0, 0});
    });

    // Teleporting the block instead lags ~6 cm; letting it jump to the target before the solver
    // (Bullet's own kinematic move) leaves the load a step ahead, ~1.5 cm.
    EXPECT_LT(worstError, 0.003f);
    // The path's acceleration is at most amplitude * omega^2 ~ 1.1 m/s^2: ~0.02 m/s a step.
    EXPECT_LT(worstJump, 0.1f);
    EXPECT_LT(worstBlockSpeedError, 1e-3f);
    EXPECT_GT(std::abs(world.GetPosition(load).x - world.GetPosition(block).x), 0.0f);
}

struct IterationCase {
    const char* name;
    int world;
    int joint;
};

class IterationTest : public PhysicsTableFixture<IterationCase> {};

TEST_P(IterationTest, NoIterationCountSwitchesJointsOff) {
    const IterationCase& c = GetParam();
    world.SetSolverIterations(c.world);
    // A world count of 0 or -3 must be raised to at least 1, since a solver that makes no pass
    // would enforce no joint.
    EXPECT_GE(world.SolverIterations(), 1);
    const Chain chain = HangChain(*this, 2, 1.0f);
    for (JointId joint : chain.joints) world.SetJointSolverIterations(joint, c.joint);

    Simulate(1.0f);

    // Hanging straight, the second link's centre is 1.2 m under the block, at 8.8. Falling free
    // for a second it would be near 4.2, so 7.5 separates the two outcomes clearly.
    EXPECT_GT(world.GetPosition(chain.links[1]).y, 7.5f) << "held, not falling free";
    EXPECT_LT(WorstAnchorError(world, chain), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Counts, IterationTest,
                         ::testing::Values(IterationCase{"WorldZero", 0, 0}, IterationCase{"WorldNegative", -3, -1},
                                           IterationCase{"JointZero", 10, 0}, IterationCase{"JointOverride", 1, 30}),
                         CaseName());

TEST_F(PhysicsFixture, MoreJointIterationsHoldTighter) {
    // Each call builds its own scene, so the two runs differ in nothing but the joint count.
    // Passing 0 leaves the joints on the world's 2 iterations; 40 has to at least halve the worst
    // gap over the swing.
    auto errorWith = [](int iterations) {
        PhysicsScene scene;
        scene.world.SetSolverIterations(2);
        const Chain chain = HangChain(scene, 6, 1.0f);
        for (JointId joint : chain.joints) scene.world.SetJointSolverIterations(joint, iterations);
        float worst = 0.0f;
        scene.Simulate(2.0f, [&](int) { worst = std::max(worst, WorstAnchorError(scene.world, chain)); });
        return worst;
    };
    EXPECT_LT(errorWith(40), 0.5f * errorWith(0));
}

// Solver settings given to bodies reach their joints; the world's own settings stay.
struct SettingsCase {
    const char* name;
    // 0 means the joint has no count of its own and takes one from its bodies or the world.
    int own;                   // the joint's own count
    JointSolverSettings onA;   // the first body's
    JointSolverSettings onB;   // the second body's
    bool settingsFirst;        // given before the joint is made
    bool undone;               // the bodies' settings taken away again
    JointSolverSettings expected;
};

class JointSettingsTest : public PhysicsTableFixture<SettingsCase> {};

TEST_P(JointSettingsTest, BodiesSettingsReachTheirJointsOnly) {
    const SettingsCase& c = GetParam();
    // Without gravity nothing but the joint's own correction changes the gap measured after the
    // step.
    world.SetGravity(glm::vec3(0.0f));
    const BodyId a = CreateBox({0, 0, 0}, 0.0f), b = CreateBox({1, 0, 0}, 1.0f);
    const BodyId c1 = CreateBox({5, 0, 0}, 0.0f), c2 = CreateBox({6, 0, 0}, 1.0f);  // another pair
    auto give = [&] {
        world.SetBodyJointSettings(a, c.onA);
        world.SetBodyJointSettings(b, c.onB);
    };
    if (c.settingsFirst) give();
    JointDesc desc;  // every axis locked
    desc.a = a;
    desc.b = b;
    desc.anchor = {0.5f, 0, 0};
    desc.solverIterations = c.own;
    const JointId joint = world.CreateJoint(desc);
    desc.a = c1;
    desc.b = c2;
    // The description is reused, so the first joint's count has to be cleared. Otherwise
    // ItsOwnCountFirst would give 7 iterations to the second pair too.
    desc.solverIterations = 0;
    const JointId other = world.CreateJoint(desc);
    if (!c.settingsFirst) give();
    if (c.undone) {
        // Empty settings withdraw what the body gave, and the joint must fall back to the world's
        // values.
        world.SetBodyJointSettings(a, {});
        world.SetBodyJointSettings(b, {});
    }

    EXPECT_EQ(world.GetJointSettings(joint), c.expected);
    EXPECT_EQ(world.GetJointSettings(other), (JointSolverSettings{10, 0.2f}));
    EXPECT_EQ(world.SolverIterations(), 10);
    EXPECT_FLOAT_EQ(world.JointErp(), 0.2f);
    // The ERP is what Bullet corrects with: a 10 cm gap closes by that share in one step.
    for (const auto& [moved, from] : {std::pair{b, glm::vec3(1, 0, 0)}, std::pair{c2, glm::vec3(6, 0, 0)}})
        world.SetPosition(moved, from + glm::vec3(0, 0.1f, 0));
    world.Step();
    // With an ERP of 0.5 the 10 cm gap shrinks to 5 cm in the step; the untouched pair, at 0.2,
    // keeps 8 cm.
    EXPECT_NEAR(glm::length(world.GetJointOffset(joint)), 0.1f * (1.0f - c.expected.erp), 0.003f);
    EXPECT_NEAR(glm::length(world.GetJointOffset(other)), 0.1f * (1.0f - 0.2f), 0.003f);
}

// The count comes from the joint itself if it has one, else from the larger of the bodies' counts,
// else from the world. The ERP is chosen separately: the first body's, then the second's, then the
// world's. So {12, 0.5} and {64, 0.9} give {64, 0.5}, and a joint count of 7 replaces the 30 but
// keeps the body's 0.5.
INSTANTIATE_TEST_SUITE_P(
    Settings, JointSettingsTest,
    ::testing::Values(SettingsCase{"TheWorldsByDefault", 0, {}, {}, false, false, {10, 0.2f}},
                      SettingsCase{"FromTheFirstBody", 0, {30, 0.5f}, {}, false, false, {30, 0.5f}},
                      SettingsCase{"FromTheSecondBody", 0, {}, {30, 0.5f}, false, false, {30, 0.5f}},
                      SettingsCase{"GivenBeforeTheJoint", 0, {64, 0.5f}, {}, true, false, {64, 0.5f}},
                      SettingsCase{"BothTheLargerCountTheFirstErp", 0, {12, 0.5f}, {64, 0.9f}, false, false, {64, 0.5f}},
                      SettingsCase{"ItsOwnCountFirst", 7, {30, 0.5f}, {}, false, false, {7, 0.5f}},
                      SettingsCase{"TakenAwayBackToTheWorlds", 0, {30, 0.5f}, {30, 0.5f}, false, true, {10, 0.2f}}),
    CaseName());

// Two bodies, the first static: the second's rotation relative to it is the joint's.
class DriveTest : public PhysicsFixture {
protected:
    JointId MakeArm(const JointDrive& drive) {
        base = CreateBox({0.0f, 5.0f, 0.0f}, 0.0f, glm::vec3(0.1f));
        // The arm is 1 m long and centred 0.5 m out, so its inner end sits at the base's centre,
        // where the joint is anchored. The two overlap there, which works because jointed bodies
        // do not collide.
        arm = CreateBox({0.5f, 5.0f, 0.0f}, 2.0f, {0.5f, 0.05f, 0.05f});
        JointDesc desc = BallJoint(base, arm, {0.0f, 0.0f, 0.0f});
        desc.angularDrive.fill(drive);
        return world.CreateJoint(desc);
    }
    BodyId base;
    BodyId arm;
};

TEST_F(DriveTest, AngularDrivesTurnTheBodyToTheTargetRotation) {
    world.SetGravity({0.0f, 0.0f, 0.0f});
    const JointId joint = MakeArm({200.0f, 20.0f});
    // Turning about all three axes at once makes the order of the rotations matter, so a drive
    // that mixed up its axes or signs would settle somewhere else.
    const glm::quat target = glm::angleAxis(0.6f, glm::vec3(0, 0, 1)) * glm::angleAxis(-0.4f, glm::vec3(1, 0, 0)) *
                             glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    world.SetJointTargetRotation(joint, target);

    Simulate(3.0f);

    const glm::quat reached = world.GetRotation(arm);
    // The dot product of two unit quaternions is the cosine of half the angle between them, which
    // is why the 1 degree tolerance is halved. The absolute value is needed because q and -q are
    // the same rotation.
    EXPECT_GT(std::abs(glm::dot(reached, target)), std::cos(glm::radians(1.0f) / 2.0f))
        << glm::degrees(glm::angle(glm::inverse(reached) * target)) << " degrees off";
    const glm::vec3 angles = world.GetJointAngles(joint);
    // Feeds the measured angles back as the target. If reading and setting used different
    // conventions, the arm would turn away from its pose during the next half second.
    world.SetJointTargetAngles(joint, angles);
    Simulate(0.5f);
    EXPECT_GT(std::abs(glm::dot(world.GetRotation(arm), target)), std::cos(glm::radians(1.0f) / 2.0f));
}

TEST_F(PhysicsFixture, LinearDrivePullsTheBodyToTheTargetOffset) {
    world.SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId body = CreateBox({1.0f, 2.0f, 0.0f}, 2.0f, glm::vec3(0.2f));
    JointDesc desc;
    desc.a = body;
    desc.linear[0].motion = JointMotion::Free;
    desc.linear[1] = {JointMotion::Limited, -1.0f, 1.0f};
    desc.linearDrive[0] = desc.linearDrive[1] = {100.0f, 20.0f};
    const JointId joint = world.CreateJoint(desc);
    // The target is an offset from the pose in which the joint was made, not a world position: (1,
    // 2, 0) plus (0.5, -0.3, 0) gives the (1.5, 1.7, 0) expected below. The -0.3 lies inside the y
    // limits, so the drive can reach it.
    world.SetJointTargetPosition(joint, {0.5f, -0.3f, 0.0f});

    Simulate(3.0f);

    EXPECT_NEAR(glm::length(world.GetPosition(body) - glm::vec3(1.5f, 1.7f, 0.0f)), 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(world.GetJointOffset(joint) - glm::vec3(0.5f, -0.3f, 0.0f)), 0.0f, 0.01f);
}

struct ForceCapCase {
    const char* name;
    float maxForce;  // N*m
    bool holds;
};

// Takes MakeArm and the two bodies from DriveTest; the parameter interface is added beside it
// because DriveTest itself has no parameters.
class DriveForceCapTest : public DriveTest, public ::testing::WithParamInterface<ForceCapCase> {};

TEST_P(DriveForceCapTest, TheDriveHoldsTheArmUpOnlyWithEnoughForce) {
    const ForceCapCase& c = GetParam();
    // Gravity pulls with 2 kg * 9.81 * 0.5 m ~ 9.8 N*m at the shoulder: a sag of ~0.005 rad.
    MakeArm({2000.0f, 100.0f, c.maxForce});
    float worstSag = 0.0f;  // rad below the horizontal
    Simulate(2.0f, [&](int) {
        const glm::vec3 tip = WorldPoint(world, arm, {0.5f, 0.0f, 0.0f}) - world.GetPosition(base);
        // The far end is taken relative to the shoulder, and y is negated so that hanging lower
        // gives a larger angle: 0 is level and pi/2 is straight down.
        worstSag = std::max(worstSag, std::atan2(-tip.y, tip.x));
    });
    if (c.holds) {
        EXPECT_LT(worstSag, 0.02f);
    } else {
        // A cap of 2 N*m cannot carry the 9.8 N*m of gravity, so the arm swings down past 1 rad.
        // The cap of 50 is never the limit at rest and must behave like no cap.
        EXPECT_GT(worstSag, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Caps, DriveForceCapTest,
                         ::testing::Values(ForceCapCase{"Uncapped", std::numeric_limits<float>::infinity(), true},
                                           ForceCapCase{"AmpleCap", 50.0f, true}, ForceCapCase{"WeakCap", 2.0f, false}),
                         CaseName());

}  // namespace
// Changes asked for inside the step (from the pre-tick callback) wait for its end: handles made
// there work at once, and nothing joins or leaves the simulation half-way through.
TEST(StepChanges, WaitForTheEndOfTheStep) {
    struct Case {
        const char* name;
        std::function<void(PhysicsScene&)> run;
    };
    // A box on a kinematic hook 1 m above it, not jointed yet.
    struct Hook {
        BodyId hook, load;
        explicit Hook(PhysicsScene& s) {
            BodyDesc desc;
            desc.kinematic = true;
            desc.shape.halfExtents = glm::vec3(0.1f);
            desc.position = {0.0f, 5.0f, 0.0f};
            hook = s.world.CreateBody(desc);
            load = s.CreateBox({0.0f, 4.0f, 0.0f}, 1.0f, glm::vec3(0.2f));
        }
        // The anchor, 1 m under the hook, is the load's own centre. Once jointed, the load is held
        // at y = 4 and has no lever arm to swing on.
        JointDesc Joint() const { return BallJoint(hook, load, {0.0f, -1.0f, 0.0f}); }
    };
    // Velocity is updated before position, so a body starting at rest falls g * h * h in its first
    // step, not half of that.
    const float firstStepFall = 9.81f * PhysicsWorld::kStep * PhysicsWorld::kStep;
    const Case cases[] = {
        {"a joint made holds from the next step",
         [&](PhysicsScene& s) {
             Hook h(s);
             JointId joint;
             // The callback refers to locals of this lambda, so every step that may call it has to
             // be run before the lambda returns.
             s.world.SetPreTickCallback([&](float) {
                 // Made only in the first step, but checked in each one: the handle must be valid
                 // at once, even though the joint does not act yet.
                 if (s.steps == 0) joint = s.world.CreateJoint(h.Joint());
                 EXPECT_TRUE(s.world.IsValid(joint));
             });
             s.Simulate(PhysicsWorld::kStep);
             EXPECT_NEAR(s.world.GetPosition(h.load).y, 4.0f - firstStepFall, 1e-4f) << "free in its first step";
             s.Simulate(1.0f);
             EXPECT_NEAR(s.world.GetPosition(h.load).y, 4.0f - firstStepFall, 0.02f) << "held after";
         }},
        {"a joint destroyed holds to the end of the step",
         [&](PhysicsScene& s) {
             Hook h(s);
             const JointId joint = s.world.CreateJoint(h.Joint());
             s.world.SetPreTickCallback([&](float) {
                 if (s.steps != 0) return;
                 s.world.DestroyJoint(joint);
                 EXPECT_TRUE(s.world.IsValid(joint));
             });
             s.Simulate(PhysicsWorld::kStep);
             EXPECT_FALSE(s.world.IsValid(joint));
             EXPECT_NEAR(s.world.GetPosition(h.load).y, 4.0f, 1e-4f) << "held in the step";
             s.Simulate(0.5f);
             // Half a second of free fall is about 1.2 m, which takes the load from 4 to about
             // 2.8.
             EXPECT_LT(s.world.GetPosition(h.load).y, 3.0f) << "falls after";
         }},
        {"a body made joins after the step",
         [&](PhysicsScene& s) {
             BodyId made;
             s.world.SetPreTickCallback([&](float) {
                 if (s.steps != 0) return;
                 made = s.CreateBox({0.0f, 5.0f, 0.0f});
                 s.world.SetPosition(made, {1.0f, 5.0f, 0.0f});
                 // A body waiting to join can already be moved, and reads back its new position
                 // within the same step.
                 EXPECT_EQ(s.world.GetPosition(made), glm::vec3(1.0f, 5.0f, 0.0f));
             });
             s.Simulate(PhysicsWorld::kStep);
             // Exact equality is meant: a body that has not been simulated has felt no gravity at
             // all.
             EXPECT_EQ(s.world.GetPosition(made), glm::vec3(1.0f, 5.0f, 0.0f)) << "not simulated in its first step";
             s.Simulate(PhysicsWorld::kStep);
             EXPECT_NEAR(s.world.GetPosition(made).y, 5.0f - firstStepFall, 1e-4f);
         }},
        {"a body destroyed leaves after the step, its partner hearing the exit at once",
         [&](PhysicsScene& s) {
             const BodyId floor = s.CreateFloor();
             // Half a unit box is 0.5 m, so at 0.49 it starts slightly sunk into the floor and the
             // contact exists from the start.
             const BodyId box = s.CreateBox({0.0f, 0.49f, 0.0f});
             s.Simulate(0.1f);
             ASSERT_EQ(s.CountEvents(PhysicsEventKind::CollisionEnter, floor), 1);
             s.world.SetPreTickCallback([&](float) {
                 s.world.DestroyBody(box);
                 EXPECT_TRUE(s.world.IsValid(box));
             });
             s.world.Step();
             // Removed because the callback would otherwise ask to destroy the same box again in
             // any later step.
             s.world.SetPreTickCallback({});
             EXPECT_FALSE(s.world.IsValid(box));
             // Just one event: the floor's Exit. The destroyed box gets none of its own and there
             // is no Stay, yet the event still names the box in other, although its handle is
             // already invalid.
             ASSERT_EQ(s.world.Events().size(), 1u);
             EXPECT_EQ(s.world.Events()[0].kind, PhysicsEventKind::CollisionExit);
             EXPECT_EQ(s.world.Events()[0].self, floor);
             EXPECT_EQ(s.world.Events()[0].other, box);
         }},
        {"a body made dynamic falls from the next step",
         [&](PhysicsScene& s) {
             Hook h(s);
             s.world.SetPreTickCallback([&](float) {
                 if (s.steps != 0) return;
                 s.world.SetKinematic(h.hook, false);
                 s.world.SetMass(h.hook, 2.0f);
                 // Inside the step the hook still reads as kinematic; the new state and the mass
                 // are checked only once the step has ended.
                 EXPECT_TRUE(s.world.IsKinematic(h.hook));
             });
             s.Simulate(PhysicsWorld::kStep);
             EXPECT_FALSE(s.world.IsKinematic(h.hook));
             EXPECT_EQ(s.world.GetMass(h.hook), 2.0f);
             EXPECT_EQ(s.world.GetPosition(h.hook).y, 5.0f);
             s.Simulate(PhysicsWorld::kStep);
             EXPECT_LT(s.world.GetPosition(h.hook).y, 5.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case resets the step counter the callbacks test against 0, and
        // drops the previous callback. A failed ASSERT only leaves its own lambda, so the
        // remaining cases still run.
        PhysicsScene scene;
        c.run(scene);
    }
}

}  // namespace engine::test
