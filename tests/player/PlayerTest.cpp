// The character in the game scene: standing, dragging, the launch, grabbing and a continue.
#include <glm/gtc/epsilon.hpp>

#include "game_flow/CRespawn.h"
#include "platform/core/Time.h"
#include "player/ModelDataSetup.h"
#include "support/PlayFixture.h"
#include "support/SceneBuilders.h"

using namespace engine;
using Status = CPlayer::EnStatus;

namespace {
class Player : public test::PlayFixture {
protected:
    // A grab block in reach of nothing, to hand to limbs directly.
    Collider* Block(Vec3 at) { return test::AddHoldableBlock(eng, at); }
    CGrab* Limb(CPlayer* p, CGrab::EnBody b) { return p->m_GrabList[static_cast<int>(b)].Get(); }
    float Angle(CPlayer* p) {
        const Quat q = p->transform().rotation();
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }
};
}  // namespace

TEST_F(Player, WithoutAPreviewItStandsReadyAtItsStart) {
    CPlayer* p = LoadGame();
    EXPECT_EQ(p->m_Status, Status::Stop);
    ASSERT_TRUE(p->m_RootRigid);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(p->m_RootRigid->transform().position(), p->m_RootInit, 1e-4f)));
    ASSERT_EQ(p->m_GrabList.size(), 5u);
    for (auto& g : p->m_GrabList) EXPECT_EQ(g->m_player.Get(), p);  // wired by the skin set-up
    Frames(60);  // standing: velocities are zeroed every step
    EXPECT_LT(glm::length(p->m_RootRigid->velocity()), 1e-3f);
}

TEST_F(Player, DragsScaleCapAndTurnTheCharacter) {
    struct Case {
        Vec2 drag;
        Vec3 power;
        float angle;
    } cases[] = {
        {{0, -100}, {0, 3, 0}, 0.0f},       // straight down: up, angle 0
        {{-100, 0}, {3, 0, 0}, -90.0f},     // to the left: launch right, negative angle
        {{0, 0}, {0, 0, 0}, 90.0f},         // held still: zero vector, +90
        {{0, -2000}, {0, 16, 0}, 0.0f},     // capped at MaxPower
    };
    for (const Case& c : cases) {
        CPlayer* p = LoadGame();
        const Vec2 start(315, 600);
        Touch(0, TouchPhase::Began, start);
        Touch(0, TouchPhase::Moved, start + c.drag);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(p->m_PowerVec, c.power, 1e-3f))) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(Angle(p), c.angle, 0.1f) << c.drag.x << "," << c.drag.y;
        EXPECT_TRUE(p->m_DragStart);
    }
}

TEST_F(Player, TheFirstReleaseWindsUpThenEveryBodyLeavesAlike) {
    CPlayer* p = LoadGame();
    Touch(0, TouchPhase::Began, {315, 600});
    Touch(0, TouchPhase::Moved, {315, 500});
    Touch(1, TouchPhase::Began, {100, 100});  // a second finger is ignored
    Touch(1, TouchPhase::Ended, {100, 100});
    EXPECT_EQ(p->m_Status, Status::Stop);
    Touch(0, TouchPhase::Ended, {315, 500});
    EXPECT_TRUE(p->m_WaitJump);
    Touch(0, TouchPhase::Began, {315, 600});  // no new drag during the wind-up
    EXPECT_EQ(p->m_TouchIdx, -1);
    Frames(8);
    EXPECT_EQ(p->m_Status, Status::Stop);
    Frames(4);
    EXPECT_EQ(p->m_Status, Status::Move);
    EXPECT_EQ(p->m_OperationCount, 1);
    EXPECT_EQ(CRespawn::Instance()->m_OpeCount, 1);
    Frames(2);  // the launch step has run
    for (auto& rb : p->m_RigidList) EXPECT_GT(rb->velocity().y, 2.0f) << rb->gameObject().name;
    EXPECT_FALSE(p->m_RootRigid->isKinematic());
}

TEST_F(Player, GrabGatesMassAndSolverIterations) {
    CPlayer* p = LoadGame();
    Puppet* puppet = p->m_Puppet.Get();
    Collider* block = Block({20, 20, 0});
    CGrab* leftHand = Limb(p, CGrab::EnBody::LeftHand);
    CGrab* rightHand = Limb(p, CGrab::EnBody::RightHand);
    CGrab* foot = Limb(p, CGrab::EnBody::LeftFoot);
    Frames(20, 0.02f);  // the limbs were let go at the start: their 0.3 s wait

    foot->GrabCollision(block);  // before the first launch only hands grab
    EXPECT_FALSE(foot->grabbed);

    const float handMass = leftHand->r->mass();
    puppet->solverIterationCount = 12;
    leftHand->GrabCollision(block);
    ASSERT_TRUE(leftHand->grabbed);
    EXPECT_EQ(p->m_Status, Status::Grab);
    EXPECT_EQ(puppet->solverIterationCount, 64);  // 120, then the hold's 64
    EXPECT_FLOAT_EQ(leftHand->r->mass(), handMass * 5);
    EXPECT_EQ(p->GetPrevHitCollision(leftHand), block);
    EXPECT_TRUE(p->IsCollisionAnyGrab(block));
    rightHand->GrabCollision(block);
    ASSERT_TRUE(rightHand->grabbed);
    EXPECT_EQ(puppet->solverIterationCount, 64);  // 640, then 64 again

    // The launch lets both go: 12, then 1, then 0.
    Touch(0, TouchPhase::Began, {315, 600});
    Touch(0, TouchPhase::Moved, {315, 500});
    p->m_bFirstFly = true;  // a launch from a hold leaves at once
    Touch(0, TouchPhase::Ended, {315, 500});
    EXPECT_EQ(p->m_Status, Status::Move);
    EXPECT_EQ(puppet->solverIterationCount, 0);
    EXPECT_FALSE(leftHand->grabbed);
    EXPECT_FLOAT_EQ(leftHand->r->mass(), handMass);
    EXPECT_TRUE(p->IsAnyoneGrabCol(block));  // the memory stays
    EXPECT_FALSE(p->IsCollisionAnyGrab(block));
}

TEST_F(Player, ALimbWaitsBeforeTakingBackTheBlockItLeft) {
    CPlayer* p = LoadGame();
    Collider* block = Block({20, 20, 0});
    Collider* other = Block({30, 20, 0});
    CGrab* hand = Limb(p, CGrab::EnBody::RightHand);
    Frames(20, 0.02f);
    hand->GrabCollision(block);
    ASSERT_TRUE(hand->grabbed);
    hand->Separate();
    Frames(12, 0.02f);  // 0.24 s
    hand->GrabCollision(block);
    EXPECT_FALSE(hand->grabbed);
    hand->GrabCollision(other);  // a block no limb held: at once
    EXPECT_TRUE(hand->grabbed);
    hand->Separate();
    Frames(20, 0.02f);  // past 0.3 s
    hand->GrabCollision(block);
    EXPECT_TRUE(hand->grabbed);
}

TEST_F(Player, AContinuePlacesItUnderTheLastGrabPointBySkin) {
    eng.LoadSceneNow("B_Game");
    Frames(1);
    CRespawn* r = CRespawn::Instance();
    ASSERT_NE(r, nullptr);
    CParameter::FindOrMake()->m_UseModelIndex = 12;
    r->m_bRespawn = true;
    r->m_ColliderPos = {6, 28, 0};  // clear of every block: it stays waiting
    r->m_OpeCount = 3;
    CPlayer* p = LoadGame();
    EXPECT_EQ(p->m_Status, Status::RespawnGrab);
    EXPECT_EQ(p->m_OperationCount, 3);
    EXPECT_FALSE(r->m_bRespawn);
    const Vec3 root = p->m_RootRigid->transform().position();
    EXPECT_NEAR(root.x, 5.9f, 0.05f);
    EXPECT_NEAR(root.y, 26.5f, 0.05f);
    EXPECT_EQ(p->m_Puppet->gameObject().name, "Puppet");
}

TEST_F(Player, SkinNumbersAreClampedIntoTheList) {
    for (auto [asked, used] : {std::pair{-3, 0}, std::pair{99, 19}, std::pair{5, 5}}) {
        eng.LoadSceneNow("B_Game");
        CParameter::FindOrMake()->m_UseModelIndex = asked;
        eng.LoadSceneNow("B_Game");
        auto* setup = GameObject::Find("ModelSetUp")->GetComponent<ModelDataSetup>();
        EXPECT_EQ(setup->m_UseIndex, used);
        EXPECT_EQ(GameObject::Find("PuppetRoot")->transform().childCount(), 1);  // the placeholder is gone
    }
}

TEST_F(Player, ReboundSamplesAndTheSettleFlag) {
    CPlayer* p = LoadGame();
    EXPECT_TRUE(p->m_bComp || p->m_CompCnt > 0);
    p->m_bComp = false;
    p->m_CompCnt = 0;
    Frames(10);
    EXPECT_FALSE(p->m_bComp);
    Frames(1);
    EXPECT_TRUE(p->m_bComp);
    p->m_ReboundCounter = 0;
    p->m_ReboundPos = Vec3(-100.0f);
    Frames(10);
    EXPECT_EQ(p->m_ReboundPos, Vec3(-100.0f));
    Frames(1);
    EXPECT_EQ(p->m_ReboundPos, p->m_RootRigid->transform().position());
}
