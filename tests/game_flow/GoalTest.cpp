// The goal block: the grab block on it sees a contact before the goal does, so a hand that takes
// hold of the goal on its first touch wins at once; a limb holding nothing does not.
#include "game_flow/CGoal.h"
#include "platform/physics/Collider.h"
#include "support/PlayFixture.h"
#include "stage_objects/CBlock.h"

using namespace engine;

namespace {
class Goal : public test::PlayFixture {
protected:
    // A goal block (grab block first, goal second, as the stages have them) around a point.
    GameObject* GoalBlock(Vec3 at, bool withGrabBlock) {
        GameObject* go = eng.CreateGameObject("goal", &GameObject::Find("StageObject")->transform().GetChild(0)->transform());
        go->SetActive(false);
        go->layer = 8;
        go->transform().SetPosition(at);
        go->transform().SetLocalScale(Vec3(0.4f));
        go->AddComponent<RigidBody>()->SetKinematic(true);
        go->AddComponent<BoxCollider>()->size = Vec3(0.2f);
        auto* trigger = go->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vec3(1.5f);
        if (withGrabBlock) go->AddComponent<CBlock>();
        go->AddComponent<CGoal>();
        go->SetActive(true);
        return go;
    }
    CGameManager* Manager() { return GameObject::Find("GameManager")->GetComponent<CGameManager>(); }
};
}  // namespace

TEST_F(Goal, AHandThatGrabsTheGoalOnFirstTouchWins) {
    CPlayer* p = LoadGame();
    Frames(20, 0.02f);  // past the limbs' 0.3 s wait after the start
    const Vec3 hand = p->m_GrabList[0]->transform().position();
    GoalBlock(hand, true);
    Frames(3, 0.02f);
    EXPECT_TRUE(p->m_GrabList[0]->grabbed || p->m_GrabList[1]->grabbed);
    EXPECT_EQ(Manager()->m_Status, CGameManager::EnStatus::Result);
    EXPECT_EQ(Manager()->m_ResultStatus, CGameManager::EnResult::Success);
    EXPECT_TRUE(p->m_bGoal);
    EXPECT_NE(eng.FindScene("B_Result"), nullptr);
}

TEST_F(Goal, ALimbHoldingNothingDoesNotWin) {
    CPlayer* p = LoadGame();
    Frames(20, 0.02f);
    GoalBlock(p->m_GrabList[0]->transform().position(), false);  // no grab block: nothing holds
    Frames(3, 0.02f);
    EXPECT_EQ(Manager()->m_Status, CGameManager::EnStatus::InGame);
    EXPECT_EQ(eng.FindScene("B_Result"), nullptr);
}
