// Collision events: one per side, normals out of the notified body, no flicker at rest.
#include "PhysicsFixture.h"

namespace engine::test {
namespace {

const PhysicsEvent* FirstEvent(const std::vector<PhysicsEvent>& events, PhysicsEventKind kind, BodyId self) {
    for (const PhysicsEvent& e : events)
        if (e.kind == kind && e.self == self) return &e;
    return nullptr;
}

// A box is thrown at a static slab; `slabFirst` decides which is created first (and so which
// one Bullet's manifold may list first).
struct NormalCase {
    const char* name;
    glm::vec3 slabCentre;
    glm::vec3 slabHalf;
    glm::vec3 velocity;  // of the box, which starts at the origin
    bool slabFirst;
    glm::vec3 boxNormal;  // expected, out of the box towards the slab
};

class CollisionNormalTest : public PhysicsTableFixture<NormalCase> {};

TEST_P(CollisionNormalTest, EachSideSeesTheNormalPointingAtTheOther) {
    const NormalCase& c = GetParam();
    world.SetGravity({0.0f, 0.0f, 0.0f});
    auto makeSlab = [&] { return CreateBox(c.slabCentre, 0.0f, c.slabHalf); };
    BodyId slab;
    if (c.slabFirst) slab = makeSlab();
    const BodyId box = CreateBox({0.0f, 0.0f, 0.0f}, 1.0f, glm::vec3(0.25f));
    if (!c.slabFirst) slab = makeSlab();
    world.SetLinearVelocity(box, c.velocity);

    Simulate(1.0f);

    const PhysicsEvent* boxSide = FirstEvent(events, PhysicsEventKind::CollisionEnter, box);
    const PhysicsEvent* slabSide = FirstEvent(events, PhysicsEventKind::CollisionEnter, slab);
    ASSERT_TRUE(boxSide && slabSide);
    EXPECT_EQ(boxSide->other, slab);
    EXPECT_EQ(slabSide->other, box);
    ASSERT_GT(boxSide->contactCount, 0u);
    ASSERT_EQ(boxSide->contactCount, slabSide->contactCount);
    for (uint32_t i = 0; i < boxSide->contactCount; ++i) {
        EXPECT_GT(glm::dot(boxSide->contacts[i].normal, c.boxNormal), 0.99f);
        EXPECT_GT(glm::dot(slabSide->contacts[i].normal, -c.boxNormal), 0.99f);
        EXPECT_EQ(boxSide->contacts[i].point, slabSide->contacts[i].point);
        EXPECT_LT(boxSide->contacts[i].separation, 0.0f);
        // The points lie on the slab's face that was hit.
        const glm::vec3 face = c.slabCentre - c.boxNormal * glm::dot(c.slabHalf, glm::abs(c.boxNormal));
        EXPECT_NEAR(glm::dot(boxSide->contacts[i].point - face, c.boxNormal), 0.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, CollisionNormalTest,
    ::testing::Values(NormalCase{"DownOntoAFloor", {0, -2, 0}, {5, 0.5f, 5}, {0, -6, 0}, true, {0, -1, 0}},
                      NormalCase{"DownOntoAFloorMadeLater", {0, -2, 0}, {5, 0.5f, 5}, {0, -6, 0}, false, {0, -1, 0}},
                      NormalCase{"SidewaysIntoAWall", {2, 0, 0}, {0.5f, 5, 5}, {6, 0, 0}, true, {1, 0, 0}},
                      NormalCase{"SidewaysIntoAWallMadeLater", {2, 0, 0}, {0.5f, 5, 5}, {6, 0, 0}, false, {1, 0, 0}},
                      NormalCase{"UpIntoACeiling", {0, 2, 0}, {5, 0.5f, 5}, {0, 6, 0}, false, {0, 1, 0}},
                      NormalCase{"BackIntoAWall", {0, 0, -2}, {5, 5, 0.5f}, {0, 0, -6}, true, {0, 0, -1}}),
    CaseName());

TEST_F(PhysicsFixture, ARestingBoxEntersOnceAndStaysWithoutFlicker) {
    const BodyId floor = CreateFloor();
    const BodyId box = CreateBox({0.0f, 0.6f, 0.0f});
    int enterStep = -1;  // the step whose events held the Enter
    Simulate(4.0f, [&](int step) {
        if (enterStep < 0 && CountEvents(PhysicsEventKind::CollisionEnter, box) > 0) enterStep = step - 1;
    });

    ASSERT_GE(enterStep, 0);
    for (BodyId side : {box, floor}) {
        EXPECT_EQ(CountEvents(PhysicsEventKind::CollisionEnter, side), 1);
        EXPECT_EQ(CountEvents(PhysicsEventKind::CollisionExit, side), 0);
        EXPECT_EQ(CountEvents(PhysicsEventKind::CollisionStay, side), steps - 1 - enterStep);
    }

    // Lifted off: one Exit per side.
    world.SetPosition(box, {0.0f, 3.0f, 0.0f});
    world.SetLinearVelocity(box, {0.0f, 5.0f, 0.0f});
    events.clear();
    Simulate(0.1f);
    EXPECT_EQ(CountEvents(PhysicsEventKind::CollisionExit, box), 1);
    EXPECT_EQ(CountEvents(PhysicsEventKind::CollisionExit, floor), 1);
    EXPECT_EQ(CountEvents(PhysicsEventKind::CollisionStay, box), 0);
}

TEST_F(PhysicsFixture, EventsComeInCreationOrderOfThePairs) {
    CreateFloor();
    std::vector<BodyId> boxes;
    for (int i = 0; i < 4; ++i) boxes.push_back(CreateBox({static_cast<float>(i) * 2.0f - 3.0f, 0.5f, 0.0f}));
    Simulate(0.5f);

    // Every step lists floor/box0, box0/floor, floor/box1, box1/floor, ... in that order.
    const std::vector<PhysicsEvent>& last = world.Events();
    ASSERT_EQ(last.size(), 8u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(last[2 * i].other, boxes[i]);
        EXPECT_EQ(last[2 * i + 1].self, boxes[i]);
    }
}

}  // namespace
}  // namespace engine::test
