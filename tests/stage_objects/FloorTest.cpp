// The floor's gates, called as its collisions call them: a touch fails the attempt only after the
// first launch has left the floor, with nothing held, once; the take-off's own contacts are the
// launch's, and a launch that never leaves the floor has landed where it stood.
#include "game_flow/CGameManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player/LaunchTuning.h"
#include "support/PlayFixture.h"
#include "support/SceneBuilders.h"
#include "stage_objects/CFloor.h"

using namespace engine;

namespace {
class Floor : public test::PlayFixture {
protected:
    CPlayer* Ready() {
        CPlayer* p = LoadGame();
        Frames(20, 0.02f);  // past the limbs' 0.3 s wait after the start
        return p;
    }
    static CFloor* StageFloor() {
        const std::vector<CFloor*> floors = Engine::Current().FindObjectsOfType<CFloor>();
        return floors.empty() ? nullptr : floors.front();
    }
    // The floor hears one of the character's colliders touch it.
    static void Hit(CFloor& floor, Collider& limb) {
        Collision hit;
        hit.collider = &limb;
        hit.gameObject = &limb.gameObject();
        floor.OnCollisionEnter(hit);
    }
    static void Leave(CFloor& floor, Collider& limb) {
        Collision gone;
        gone.collider = &limb;
        gone.gameObject = &limb.gameObject();
        floor.OnCollisionExit(gone);
    }
    static Collider& LimbCollider(CPlayer* p, CGrab::EnBody b) {
        return *p->m_GrabList[static_cast<int>(b)]->gameObject().GetComponent<Collider>();
    }
    // A grab block away from everything, for a hand to hold.
    Collider* HeldBlock(CPlayer* p) {
        Collider* box = test::AddHoldableBlock(eng, {20, 20, 0});
        p->m_GrabList[0]->GrabCollision(box);
        return box;
    }
    CGameManager* Manager() { return GameObject::Find("GameManager")->GetComponent<CGameManager>(); }
};
}  // namespace

TEST_F(Floor, ATouchFailsTheAttemptOnlyAfterTheLaunchLeftTheFloorWithNothingHeld) {
    struct Case {
        const char* what;
        bool launched, liftedOff, holding, ended;
        bool fails;
    } cases[] = {
        {"before the first launch", false, false, false, false, false},
        {"the take-off's own contact", true, false, false, false, false},
        {"a landing with nothing held", true, true, false, false, true},
        {"a foot on the floor while a hand holds on", true, true, true, false, false},
        {"after the attempt has ended", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        CPlayer* p = Ready();
        CFloor* floor = StageFloor();
        ASSERT_NE(floor, nullptr);
        if (c.holding) {
            HeldBlock(p);
            ASSERT_TRUE(p->m_GrabList[0]->grabbed) << c.what;
        }
        p->m_bFirstFly = c.launched;
        p->m_bLiftedOff = c.liftedOff;
        p->m_bResult = c.ended;
        Hit(*floor, LimbCollider(p, CGrab::EnBody::LeftFoot));
        EXPECT_EQ(Manager()->m_Status == CGameManager::EnStatus::Result, c.fails) << c.what;
        if (c.fails) {
            EXPECT_EQ(Manager()->m_ResultStatus, CGameManager::EnResult::Failed) << c.what;
            EXPECT_TRUE(p->m_bResult) << c.what;
            Frames(1);
            EXPECT_NE(eng.FindScene("B_Result"), nullptr) << c.what;
        }
    }
}

TEST_F(Floor, CountsTheCharactersContactsPerFloorUntilEachEnds) {
    CPlayer* p = Ready();
    CFloor* floor = StageFloor();
    ASSERT_NE(floor, nullptr);
    CFloor* second = eng.CreateGameObject("floor2")->AddComponent<CFloor>();
    const bool standing = p->OnFloor();
    Collider& foot = LimbCollider(p, CGrab::EnBody::LeftFoot);
    Collider& hand = LimbCollider(p, CGrab::EnBody::RightHand);
    Hit(*floor, hand);
    Hit(*second, hand);
    EXPECT_TRUE(p->OnFloor());
    Leave(*floor, hand);  // still on the second floor
    EXPECT_TRUE(p->OnFloor());
    Leave(*second, foot);  // a collider that was not on it changes nothing
    EXPECT_TRUE(p->OnFloor());
    Leave(*second, hand);
    EXPECT_EQ(p->OnFloor(), standing);
}

// After the first launch the character must leave the floor within m_LiftOffMax physics steps;
// one still standing on it then has landed where it stood. A real launch leaves in time.
TEST_F(Floor, ALaunchThatNeverLeavesTheFloorLandsWhereItStood) {
    CPlayer* p = Ready();
    CFloor* floor = StageFloor();
    ASSERT_NE(floor, nullptr);
    // A contact of the character's that no physics step ends: a collider tagged as the character's,
    // away from everything.
    GameObject* stuck = eng.CreateGameObject("stuck limb");
    stuck->tag = "Player";
    stuck->transform().SetLocalPosition({50, 50, 0});
    Hit(*floor, *stuck->AddComponent<SphereCollider>());
    p->m_bFirstFly = true;  // the first launch's impulse, and the character stays on the floor
    Frames(p->m_LiftOffMax, 0.02f);
    EXPECT_FALSE(p->m_bLiftedOff);
    EXPECT_NE(Manager()->m_Status, CGameManager::EnStatus::Result);
    Frames(1, 0.02f);
    EXPECT_TRUE(p->m_bLiftedOff);
    EXPECT_EQ(Manager()->m_Status, CGameManager::EnStatus::Result);
    EXPECT_EQ(Manager()->m_ResultStatus, CGameManager::EnResult::Failed);
}

TEST_F(Floor, ALaunchUpOffTheFloorIsNoLanding) {
    CPlayer* p = Ready();
    ASSERT_TRUE(p->OnFloor());
    Touch(0, TouchPhase::Began, {315, 600});
    Touch(0, TouchPhase::Moved, {315, 400}, 3);
    Touch(0, TouchPhase::Ended, {315, 400});
    Frames(LaunchTuning::kWindUpFrames + p->m_LiftOffMax + 5, 0.02f);
    EXPECT_TRUE(p->m_bFirstFly);
    EXPECT_TRUE(p->m_bLiftedOff);
    EXPECT_FALSE(p->OnFloor());
    EXPECT_NE(Manager()->m_Status, CGameManager::EnStatus::Result);
}
