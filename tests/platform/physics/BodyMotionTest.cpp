// Bodies in flight, under impulses, frozen on an axis, and after a change of mass.
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

// Steps bodies through a physics world and compares their motion with results worked out by hand.
// Most tests create a body, set a velocity, mass or constraint, simulate a short time and read the
// state back. Gravity is switched off where a formula or conservation law would otherwise have to
// allow for it. The later tests cover what surrounds the motion: kinematic moves, reused handles,
// the callback before each step and the limit on turning speed.
TEST_F(PhysicsFixture, FreeFlightFollowsTheStepwiseBallisticFormula) {
    const glm::vec3 start(1.0f, 20.0f, -2.0f);
    const glm::vec3 v0(3.0f, 5.0f, -1.0f);
    const glm::vec3 g = world.Gravity();
    BodyDesc desc;
    // The collider sits 0.3 off the body's origin, while the positions compared below are those of
    // the origin.
    desc.shape = {ShapeType::Capsule, {}, 0.2f, 1.0f, Axis::X, {0.0f, 0.3f, 0.0f}};
    desc.position = start;
    desc.mass = 2.0f;
    const BodyId body = world.CreateBody(desc);
    world.SetLinearVelocity(body, v0);

    Simulate(1.5f);

    // Velocity first, then position, each step: x0 + v0 t + g t (t + dt) / 2, which tends to the
    // ballistic x0 + v0 t + g t^2 / 2 as dt shrinks.
    const float t = 1.5f;
    // After n steps the gravity part is g dt^2 (1 + 2 + ... + n) = g dt^2 n(n + 1) / 2, and with t
    // = n dt that is g t (t + dt) / 2.
    const glm::vec3 expected = start + v0 * t + 0.5f * g * t * (t + PhysicsWorld::kStep);
    EXPECT_NEAR(glm::length(world.GetPosition(body) - expected), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(world.GetLinearVelocity(body) - (v0 + g * t)), 0.0f, 1e-3f);
    // The gap between the two formulas is g t dt / 2, so the error shrinks with the step.
    EXPECT_LT(glm::length(world.GetPosition(body) - (start + v0 * t + 0.5f * g * t * t)),
              0.5f * 9.81f * t * PhysicsWorld::kStep + 1e-3f);
}

class ImpulseTest : public PhysicsTableFixture<float> {};

TEST_P(ImpulseTest, MassProportionalImpulseGivesTheSameVelocityChange) {
    world.SetGravity({0.0f, 0.0f, 0.0f});
    const float mass = GetParam();
    const glm::vec3 dv(2.0f, 7.0f, -3.0f);
    const BodyId body = CreateBox({0.0f, 0.0f, 0.0f}, mass, {0.3f, 0.2f, 0.1f});
    world.SetLinearVelocity(body, {1.0f, 0.0f, 0.0f});

    // An impulse changes velocity by impulse / mass, so scaling it by the mass leaves dv for every
    // row of the table.
    world.ApplyImpulse(body, dv * mass);

    // Read before any step: the impulse acts at once, adding to the earlier velocity, (1, 0, 0) +
    // (2, 7, -3) = (3, 7, -3).
    EXPECT_NEAR(glm::length(world.GetLinearVelocity(body) - (dv + glm::vec3(1, 0, 0))), 0.0f, 1e-4f);
    Simulate(0.5f);
    EXPECT_NEAR(glm::length(world.GetPosition(body) - (dv + glm::vec3(1, 0, 0)) * 0.5f), 0.0f, 1e-3f);
}

// From very light to very heavy, to catch a mass that is ignored or clamped.
INSTANTIATE_TEST_SUITE_P(Masses, ImpulseTest, ::testing::Values(0.05f, 1.0f, 7.5f, 80.0f, 2000.0f));

// Frozen like a character's root in a side view: no z, turning about z only.
TEST_F(PhysicsFixture, FrozenZStaysAtZeroUnderSidewaysHits) {
    world.SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId target = CreateBox({0.0f, 0.0f, 0.0f}, 3.0f, {0.5f, 0.3f, 0.2f});
    world.SetFreezePosition(target, {false, false, true});
    world.SetFreezeRotation(target, {true, true, false});
    world.SetLinearVelocity(target, {0.0f, 0.0f, 4.0f});  // frozen axes drop what they are given
    // Both of these axes are frozen, so the target must not start to turn.
    world.SetAngularVelocity(target, {1.0f, 1.0f, 0.0f});

    const glm::vec3 from[] = {{-3.0f, 0.3f, 2.0f}, {2.5f, -0.4f, -2.5f}, {0.2f, 3.0f, 1.5f}};
    for (const glm::vec3& p : from) {
        const BodyId projectile = CreateBox(p, 2.0f, glm::vec3(0.25f));
        // The velocity points from p to the origin and would cover the distance in a third of a
        // second, well within the simulated second. Each start has a z part, so each hit also
        // pushes along the frozen axis.
        world.SetLinearVelocity(projectile, -p * 3.0f);
    }

    float moved = 0.0f;
    float spun = 0.0f;
    Simulate(1.0f, [&](int) {
        // Checked after every step and exactly: a frozen position must not drift and be corrected
        // later, while rotation gets a small tolerance.
        EXPECT_EQ(world.GetPosition(target).z, 0.0f);
        const glm::quat q = world.GetRotation(target);
        EXPECT_NEAR(q.x, 0.0f, 1e-5f);
        EXPECT_NEAR(q.y, 0.0f, 1e-5f);
        // The peaks prove that the hits landed; without contact the checks on z would pass for
        // nothing.
        moved = std::max(moved, glm::length(world.GetPosition(target)));
        spun = std::max(spun, std::abs(q.z));
    });
    EXPECT_EQ(world.GetLinearVelocity(target).z, 0.0f);
    EXPECT_GT(moved, 0.3f) << "the hits should have moved it in x and y";
    EXPECT_GT(spun, 0.01f) << "and turned it about z";
}

// A hit off the centre of a rod in the very step after the change: with a stale mass or inertia
// the solver breaks the conservation of momentum and angular momentum measured with the new mass.
TEST_F(PhysicsFixture, MassChangedAtRunTimeConservesMomentumInAnOffCentreHit) {
    world.SetGravity({0.0f, 0.0f, 0.0f});
    const glm::vec3 half(1.0f, 0.1f, 0.1f);
    BodyDesc rodDesc;
    rodDesc.shape.halfExtents = half;
    rodDesc.mass = 1.0f;
    // Damping would take angular momentum away and spoil the comparison below.
    rodDesc.angularDamping = 0.0f;
    rodDesc.friction = 0.0f;
    const BodyId rod = world.CreateBody(rodDesc);
    BodyDesc ballDesc;
    ballDesc.shape = {ShapeType::Sphere, {}, 0.1f};
    // The rod's top is at 0.1 and the ball's radius is 0.1, so a centre at 0.199 overlaps by 0.001
    // and contact exists in the first step.
    ballDesc.position = {0.8f, half.y + 0.099f, 0.0f};  // just touching
    ballDesc.mass = 2.0f;
    ballDesc.friction = 0.0f;
    ballDesc.angularDamping = 0.0f;
    const BodyId ball = world.CreateBody(ballDesc);
    world.SetLinearVelocity(ball, {0.0f, -4.0f, 0.0f});
    const float rodMass = 6.0f;
    // Changed after the rod was created with mass 1 and before any step, so the first solve must
    // already use 6.
    world.SetMass(rod, rodMass);
    EXPECT_EQ(world.GetMass(rod), rodMass);

    // A box about z has m (w^2 + h^2) / 12 with full sizes, hence the factor 4 on the squared
    // halves: 6 / 12 * (4 + 0.04) = 2.02. Inertia left from mass 1 would be a sixth of that.
    const float izz = rodMass / 12.0f * (4.0f * half.x * half.x + 4.0f * half.y * half.y);
    // A solid sphere has 2/5 m r^2, here 0.4 * 2 * 0.1^2 = 0.008.
    const float ballI = 0.4f * 2.0f * 0.01f;
    auto momentum = [&] { return rodMass * world.GetLinearVelocity(rod) + 2.0f * world.GetLinearVelocity(ball); };
    auto spin = [&] {  // about the origin, z only: the scene stays in the xy plane
        // Orbital part, position cross momentum; the bodies' own spin is added in the return.
        const glm::vec3 l = glm::cross(world.GetPosition(rod), rodMass * world.GetLinearVelocity(rod)) +
                            glm::cross(world.GetPosition(ball), 2.0f * world.GetLinearVelocity(ball));
        return l.z + izz * world.GetAngularVelocity(rod).z + ballI * world.GetAngularVelocity(ball).z;
    };
    const glm::vec3 p0 = momentum();
    // At the start only the ball contributes: 0.8 * 2 * -4 = -6.4, so the 1 percent tolerance is
    // about 0.064.
    const float l0 = spin();
    Simulate(0.2f);

    // Without this, a missed contact would conserve everything and pass.
    EXPECT_GT(std::abs(world.GetAngularVelocity(rod).z), 0.5f) << "the hit should spin the rod";
    EXPECT_NEAR(glm::length(momentum() - p0), 0.0f, 1e-3f);
    EXPECT_NEAR(spin(), l0, 0.01f * std::abs(l0));
}

TEST_F(PhysicsFixture, ColliderCentreOffsetsTheBodyOrigin) {
    CreateFloor();
    BodyDesc desc;
    desc.shape.halfExtents = glm::vec3(0.5f);
    desc.shape.centre = {0.0f, 1.0f, 0.0f};
    desc.position = {0.0f, 2.0f, 0.0f};
    desc.mass = 1.0f;
    const BodyId body = world.CreateBody(desc);
    // The position is the body's origin, not the centre of its collider.
    EXPECT_EQ(world.GetPosition(body), desc.position);

    Simulate(2.0f);

    // The box's centre is 1 above the origin and its half height is 0.5, so its bottom is at
    // origin + 0.5 and rests when the origin is at -0.5.
    EXPECT_NEAR(world.GetPosition(body).y, -0.5f, 0.02f);  // the box's bottom rests on y = 0
    // A quarter turn about z swings the box's centre from above the origin to its side, at x - 1;
    // turning about the centre instead would have moved the origin.
    world.SetRotation(body, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    EXPECT_NEAR(world.GetPosition(body).y, -0.5f, 0.02f) << "turning keeps the origin in place";
}

TEST_F(PhysicsFixture, TeleportingAKinematicBodyGivesItNoVelocity) {
    BodyDesc desc;
    desc.kinematic = true;
    desc.mass = 5.0f;
    const BodyId body = world.CreateBody(desc);

    // The quaternion takes w first, so this is no rotation.
    world.MoveKinematic(body, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
    Simulate(PhysicsWorld::kStep);
    // The target is reached in one step, so the velocity is the whole distance divided by the step
    // time.
    EXPECT_NEAR(world.GetLinearVelocity(body).x, 1.0f / PhysicsWorld::kStep, 1e-2f);
    EXPECT_NEAR(world.GetPosition(body).x, 1.0f, 1e-6f);

    // Unlike MoveKinematic, this jump of 4 must not be read as motion, or touching bodies would be
    // struck at great speed.
    world.SetPosition(body, {5.0f, 0.0f, 0.0f});
    Simulate(PhysicsWorld::kStep);
    EXPECT_NEAR(glm::length(world.GetLinearVelocity(body)), 0.0f, 1e-4f);
    // A kinematic body still keeps the mass it was given.
    EXPECT_EQ(world.GetMass(body), 5.0f);
}

TEST_F(PhysicsFixture, KinematicBodyBecomesDynamicAndFalls) {
    BodyDesc desc;
    desc.kinematic = true;
    desc.mass = 2.0f;
    desc.position = {0.0f, 5.0f, 0.0f};
    const BodyId body = world.CreateBody(desc);
    Simulate(0.5f);
    // Exact, because gravity does not act on a kinematic body at all.
    EXPECT_EQ(world.GetPosition(body).y, 5.0f);

    world.SetKinematic(body, false);
    Simulate(0.5f);
    // Half a second of fall is about 9.81 * 0.25 / 2 = 1.23, which takes it from 5 to below 3.8.
    EXPECT_LT(world.GetPosition(body).y, 4.0f);
    world.ApplyImpulse(body, {0.0f, 20.0f, 0.0f});
    // The fall gave -4.905 and the impulse adds 20 / 2 = 10, leaving about 5.1. The mass given
    // while kinematic is the one in use.
    EXPECT_NEAR(world.GetLinearVelocity(body).y, -0.5f * 9.81f + 10.0f, 0.01f);
}

TEST_F(PhysicsFixture, StaleHandlesFindNothingWhenTheirSlotIsReused) {
    const BodyId first = CreateBox({0.0f, 0.0f, 0.0f});
    world.DestroyBody(first);
    const BodyId second = CreateBox({3.0f, 0.0f, 0.0f});
    // Needed for the test to mean anything: both handles name the same slot, so the index alone
    // cannot tell them apart.
    ASSERT_EQ(first.index, second.index);

    EXPECT_FALSE(world.IsValid(first));
    EXPECT_TRUE(world.IsValid(second));
    // Calls through the stale handle must do nothing; going by index they would move and then
    // destroy the second body.
    world.SetPosition(first, {9.0f, 9.0f, 9.0f});
    world.DestroyBody(first);
    EXPECT_TRUE(world.IsValid(second));
    EXPECT_EQ(world.GetPosition(second), glm::vec3(3.0f, 0.0f, 0.0f));
}

TEST_F(PhysicsFixture, PreTickCallbackRunsOncePerStepBeforeTheBodiesMove) {
    world.SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId body = CreateBox({0.0f, 0.0f, 0.0f});
    int calls = 0;
    world.SetPreTickCallback([&](float dt) {
        EXPECT_EQ(dt, PhysicsWorld::kStep);
        ++calls;
        // A new velocity for each step makes the order visible: set before the move, the steps add
        // 1 + 2 + 3, while set after it they would add 0 + 1 + 2.
        world.SetLinearVelocity(body, {static_cast<float>(calls), 0.0f, 0.0f});
    });
    Simulate(3 * PhysicsWorld::kStep);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(world.GetPosition(body).x, (1.0f + 2.0f + 3.0f) * PhysicsWorld::kStep, 1e-5f);
}

TEST_F(PhysicsFixture, AngularSpeedStaysWithinTheBodysLimit) {
    world.SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId body = CreateBox({0.0f, 0.0f, 0.0f});
    world.SetMaxAngularVelocity(body, 3.0f);
    world.SetAngularVelocity(body, {0.0f, 20.0f, 0.0f});
    // The limit is checked after one step: the 20 asked for must have come down to 3.
    Simulate(PhysicsWorld::kStep);
    EXPECT_NEAR(glm::length(world.GetAngularVelocity(body)), 3.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
