// Which pairs collide: counted ignores, the layer matrix, and ray casts by layer.
#include "PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float kFloorTop = 0.0f;
constexpr float kRestHeight = 0.5f;  // centre of a unit box resting on the floor

// The box is expected to land when restores reach the number of ignores, so 2 ignores and 1
// restore still let it through.
struct IgnoreCase {
    const char* name;
    int ignores;
    int restores;
    bool lands;
};

class IgnoreTest : public PhysicsTableFixture<IgnoreCase> {};

TEST_P(IgnoreTest, IgnoredPairsPassThroughUntilEveryIgnoreIsUndone) {
    const IgnoreCase& c = GetParam();
    const BodyId floor = CreateFloor(kFloorTop);
    const BodyId box = CreateBox({0.0f, 2.0f, 0.0f});
    for (int i = 0; i < c.ignores; ++i) world.IgnoreCollision(box, floor, true);
    // The restores name the pair the other way round from the ignores, so the count has to belong
    // to the unordered pair.
    for (int i = 0; i < c.restores; ++i) world.IgnoreCollision(floor, box, false);

    // Landing takes a fall of 1.5 m, about 0.55 s, which leaves time to settle. An ignored box
    // falls about 4.9 m in the second, to y near -2.9, well under the -1 checked below.
    Simulate(1.0f);

    if (c.lands) {
        EXPECT_NEAR(world.GetPosition(box).y, kRestHeight, 0.02f);
    } else {
        EXPECT_LT(world.GetPosition(box).y, -1.0f);
        EXPECT_EQ(CountEvents(PhysicsEventKind::CollisionEnter, box), 0);
    }
}

// The last case has two surplus restores. They must not leave a count that still reads as ignored.
INSTANTIATE_TEST_SUITE_P(Counts, IgnoreTest,
                         ::testing::Values(IgnoreCase{"NeverIgnored", 0, 0, true}, IgnoreCase{"Ignored", 1, 0, false},
                                           IgnoreCase{"IgnoredAndRestored", 1, 1, true},
                                           IgnoreCase{"IgnoredTwiceRestoredOnce", 2, 1, false},
                                           IgnoreCase{"IgnoredTwiceRestoredTwice", 2, 2, true},
                                           IgnoreCase{"RestoredMoreThanIgnored", 1, 3, true}),
                         CaseName());

TEST_F(PhysicsFixture, IgnoringARestingPairDropsItAtOnceAndRestoringCatchesTheNext) {
    const BodyId floor = CreateFloor(kFloorTop);
    const BodyId lower = CreateBox({0.0f, kRestHeight, 0.0f});
    // The 0.3 m shift is small enough for the upper box to rest without tipping, and it matters
    // later: with both boxes on the floor they overlap by 0.7 m in x but by 1 m in y and z, so x
    // is the shortest way out.
    const BodyId upper = CreateBox({0.3f, kRestHeight + 1.0f, 0.0f});
    Simulate(1.0f);
    ASSERT_NEAR(world.GetPosition(upper).y, kRestHeight + 1.0f, 0.02f);

    // The cached contact must not hold the upper box up.
    world.IgnoreCollision(upper, lower, true);
    // Cleared so that the Exit counted next can only come from the ignore. In 0.2 s the box falls
    // about 0.2 m, from 1.5 to 1.3, under the limit of 1.4.
    events.clear();
    Simulate(0.2f);
    EXPECT_EQ(CountEvents(PhysicsEventKind::CollisionExit, upper), 1);
    EXPECT_LT(world.GetPosition(upper).y, kRestHeight + 0.9f);
    Simulate(1.0f);
    EXPECT_NEAR(world.GetPosition(upper).y, kRestHeight, 0.02f) << "inside the lower box, on the floor";

    // Restored while they overlap: they push apart again.
    world.IgnoreCollision(upper, lower, false);
    Simulate(2.0f);
    // Boxes pushed fully apart along x have centres 1 m apart; 0.95 leaves room for the small
    // overlap a solver tolerates.
    EXPECT_GT(glm::length(world.GetPosition(upper) - world.GetPosition(lower)), 0.95f);
    EXPECT_TRUE(world.IsValid(floor));
}

TEST_F(PhysicsFixture, DestroyingABodyForgetsItsIgnores) {
    const BodyId floor = CreateFloor(kFloorTop);
    const BodyId ghost = CreateBox({0.0f, 2.0f, 0.0f});
    world.IgnoreCollision(ghost, floor, true);
    world.DestroyBody(ghost);
    // The new body may sit at the old one's address in memory: it must still collide.
    const BodyId box = CreateBox({0.0f, 2.0f, 0.0f});
    Simulate(1.5f);
    EXPECT_NEAR(world.GetPosition(box).y, kRestHeight, 0.02f);
}

struct LayerCase {
    const char* name;
    int floorLayer;
    int boxLayer;
    // Each pair is listed in one order only, while the test asks for both orders, so the matrix
    // must be symmetric.
    std::vector<std::pair<int, int>> disabled;
    bool lands;
};

class LayerMatrixTest : public PhysicsTableFixture<LayerCase> {};

TEST_P(LayerMatrixTest, PairsCollideAsTheMatrixSays) {
    const LayerCase& c = GetParam();
    for (auto [a, b] : c.disabled) world.SetLayerCollision(a, b, false);
    CreateFloor(kFloorTop, c.floorLayer);
    const BodyId box = CreateBox({0.0f, 2.0f, 0.0f}, 1.0f, glm::vec3(0.5f), c.boxLayer);
    EXPECT_EQ(world.LayersCollide(c.boxLayer, c.floorLayer), c.lands);
    EXPECT_EQ(world.LayersCollide(c.floorLayer, c.boxLayer), c.lands);

    Simulate(1.0f);

    // The sign of y is enough: a landed box is at about 0.5, one that fell through at about -2.9.
    EXPECT_EQ(world.GetPosition(box).y > 0.0f, c.lands) << world.GetPosition(box).y;
}

// OtherPairOff switches off 2/30 and 1/31, each sharing one layer with the tested pair 2/31. That
// pair must still collide, so disabling a pair may not disable a whole layer.
INSTANTIATE_TEST_SUITE_P(
    Matrix, LayerMatrixTest,
    ::testing::Values(LayerCase{"Default", 0, 0, {}, true}, LayerCase{"SameLayerOff", 3, 3, {{3, 3}}, false},
                      LayerCase{"PairOff", 2, 31, {{31, 2}}, false}, LayerCase{"OtherPairOff", 2, 31, {{2, 30}, {1, 31}}, true},
                      LayerCase{"HighestLayers", 31, 30, {{30, 31}}, false}),
    CaseName());

TEST_F(PhysicsFixture, ChangingTheMatrixAtRunTimeDropsARestingPair) {
    CreateFloor(kFloorTop, 1);
    const BodyId box = CreateBox({0.0f, 0.6f, 0.0f}, 1.0f, glm::vec3(0.5f), 4);
    Simulate(1.0f);
    ASSERT_NEAR(world.GetPosition(box).y, kRestHeight, 0.02f);

    world.SetLayerCollision(4, 1, false);
    Simulate(0.5f);
    EXPECT_LT(world.GetPosition(box).y, 0.0f);

    world.SetLayerCollision(4, 1, true);
    world.SetPosition(box, {0.0f, 0.6f, 0.0f});
    // The box was still falling when it was moved back, so its speed is zeroed to start the drop
    // from rest.
    world.SetLinearVelocity(box, {0.0f, 0.0f, 0.0f});
    Simulate(1.0f);
    EXPECT_NEAR(world.GetPosition(box).y, kRestHeight, 0.02f);

    // Pair 4/1 is enabled again at this point, so the box can only drop if it is now filtered by
    // layer 5.
    world.SetLayer(box, 5);
    world.SetLayerCollision(5, 1, false);
    Simulate(0.5f);
    EXPECT_LT(world.GetPosition(box).y, 0.0f);
}

TEST_F(PhysicsFixture, RaycastFindsTheClosestBodyOnTheMaskedLayers) {
    const BodyId near = CreateBox({0.0f, 0.0f, 2.0f}, 0.0f, glm::vec3(0.5f), 1);
    const BodyId far = CreateBox({0.0f, 0.0f, 6.0f}, 0.0f, glm::vec3(0.5f), 2);
    BodyDesc triggerDesc;
    triggerDesc.trigger = true;
    triggerDesc.position = {0.0f, 0.0f, 1.0f};
    triggerDesc.shape.halfExtents = glm::vec3(0.2f);
    // Its front face, at z = 0.8, is the nearest on the ray. The first cast must skip it and
    // report the box face at 1.5, because triggers are hit only on request.
    const BodyId trigger = world.CreateBody(triggerDesc);
    const glm::vec3 from(0.0f, 0.0f, 0.0f);
    const glm::vec3 to(0.0f, 0.0f, 10.0f);

    const auto all = world.Raycast(from, to);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->body, near);
    EXPECT_NEAR(all->distance, 1.5f, 1e-3f);
    EXPECT_NEAR(all->point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(all->normal.z, -1.0f, 1e-3f);

    const auto farOnly = world.Raycast(from, to, 1u << 2);
    ASSERT_TRUE(farOnly);
    EXPECT_EQ(farOnly->body, far);
    EXPECT_NEAR(farOnly->distance, 5.5f, 1e-3f);

    const auto withTriggers = world.Raycast(from, to, ~0u, true);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->body, trigger);

    EXPECT_FALSE(world.Raycast(from, to, 1u << 7));
    // The layer is right but the ray ends at 1.4, 0.1 m short of the near box's face.
    EXPECT_FALSE(world.Raycast(from, {0.0f, 0.0f, 1.4f}, 1u << 1));
}

}  // namespace
}  // namespace engine::test
