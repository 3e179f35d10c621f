// Movers: the straight travels, the circle's laps, the spin and its wrap, default positions.
#include "stage_objects/CBlock.h"
#include "stage_objects/CBlockMove.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
class Movers : public test::GameFixture {
protected:
    CBlockMove* Mover(CBlockMove::EnMoveType type, Vec3 at, float speed) {
        GameObject* go = eng.CreateGameObject("mover");
        go->SetActive(false);
        go->transform().SetLocalPosition(at);
        auto* m = go->AddComponent<CBlockMove>();
        m->m_MoveType = type;
        m->m_MoveSpeed = speed;
        return m;
    }
};
}  // namespace

TEST_F(Movers, VerticalTravelsBetweenItsEnds) {
    CBlockMove* m = Mover(CBlockMove::EnMoveType::Vertical, {1, 5, 0}, 1.0f);
    m->m_StraightMin = -1;
    m->m_StraightMax = 2;
    m->gameObject().SetActive(true);
    Frames(1, 0.02f);  // Start: Init
    EXPECT_FLOAT_EQ(m->m_StraightMin, 4.0f);
    EXPECT_FLOAT_EQ(m->m_StraightMax, 7.0f);
    EXPECT_EQ(m->m_DefaultPos, Vec3(1, 4, 0));
    m->Init();  // a second call adds nothing
    EXPECT_FLOAT_EQ(m->m_StraightMax, 7.0f);
    Frames(50, 0.02f);  // one travel
    EXPECT_NEAR(m->transform().position().y, 7.0f, 1e-4f);
    Frames(50, 0.02f);
    EXPECT_NEAR(m->transform().position().y, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(m->transform().position().x, 1.0f);
}

TEST_F(Movers, ABlockOnAHorizontalParentUsesTheParentsNearEnd) {
    CBlockMove* m = Mover(CBlockMove::EnMoveType::Horizontal, {2, 3, 0}, 1.0f);
    m->m_StraightMin = -2;
    m->m_StraightMax = 2;
    GameObject* block = eng.CreateGameObject("block", &m->transform());
    block->transform().SetLocalPosition({0, 1, 0});
    auto* b = block->AddComponent<CBlock>();
    m->gameObject().SetActive(true);
    Frames(1, 0.02f);
    EXPECT_TRUE(b->m_bMove);
    EXPECT_EQ(b->m_DefaultPos, Vec3(0, 3, 0));  // the mover at its near end, not the block
    EXPECT_FLOAT_EQ(m->m_StraightMin, 0.0f);    // one Init for both
    Frames(25, 0.02f);
    EXPECT_GT(block->transform().position().x, 0.5f);  // carried along
}

TEST_F(Movers, CircleFirstLapStartsFromTheSceneAngle) {
    CBlockMove* m = Mover(CBlockMove::EnMoveType::Circle, {0, 5, 0}, 2.0f);
    m->m_RotDeg = 90;
    m->m_CircleRadius = 3;
    eng.CreateGameObject("block", &m->transform());
    m->gameObject().SetActive(true);
    Frames(1, 0.02f);
    // Moved up by the radius, then turned with the mover: 3 from the centre.
    EXPECT_NEAR(glm::distance(m->transform().GetChild(0)->position(), Vec3(0, 5, 0)), 3.0f, 1e-4f);
    EXPECT_NEAR(m->m_DefaultPos.y, 8.0f - 0.53f, 1e-5f);
    Frames(50, 0.02f);  // half of the 2 s lap: 90 + 135
    EXPECT_NEAR(m->m_RotDeg, 225.0f, 3.0f);
    Frames(50, 0.02f);  // lap done, the next starts from 0
    EXPECT_LT(m->m_RotDeg, 10.0f);
    Frames(50, 0.02f);
    EXPECT_NEAR(m->m_RotDeg, 180.0f, 4.0f);
}

TEST_F(Movers, RotationWrapsAtBothEnds) {
    struct Case {
        CBlockMove::EnRotate dir;
        float from, next;
    } cases[] = {{CBlockMove::EnRotate::Left, 359, 1}, {CBlockMove::EnRotate::Right, 1, 359}, {CBlockMove::EnRotate::Left, 10, 12}};
    for (const Case& c : cases) {
        CBlockMove* m = Mover(CBlockMove::EnMoveType::Rotation, {0, 0, 0}, 2.0f);
        m->m_Rotation = c.dir;
        m->gameObject().SetActive(true);
        Frames(1);
        m->m_RotationZ = c.from;
        Frames(1);
        EXPECT_NEAR(m->m_RotationZ, c.next, 1e-4f);
        EXPECT_NEAR(m->transform().eulerAngles().z, c.next, 1e-2f);
    }
}
