// Position reset: an object moved too far from where it started is put back.
#include "stage_objects/ResetPosition.h"
#include "support/GameFixture.h"

using namespace engine;

// Each case starts an object at one position, lets a frame pass, shifts it along x and checks
// after one more frame whether it is back.
class ResetPositionTest : public test::GameFixture {};

TEST_F(ResetPositionTest, ResetPositionPutsBackAtTheDistance) {
    // Reaching the limit is enough: with a limit of 5, a shift of 5.0 expects a reset and 4.9 does
    // not.
    struct Case {
        float limit, moved;
        bool reset;
    } cases[] = {{5, 4.9f, false}, {5, 5.0f, true}, {5, 7, true}, {0, 0.01f, true}, {0, 0, true}};
    for (const Case& c : cases) {
        GameObject* go = eng.CreateGameObject("thing");
        go->transform().SetLocalPosition({1, 2, 3});
        auto* r = go->AddComponent<ResetPosition>();
        r->distanceToReset = c.limit;
        Frames(1);
        go->transform().SetLocalPosition(Vec3(1, 2, 3) + Vec3(c.moved, 0, 0));
        Frames(1);
        EXPECT_EQ(go->transform().position() == Vec3(1, 2, 3), c.reset || c.moved == 0) << c.limit << " " << c.moved;
    }
}
