// The grab block's gates, called as its trigger calls them: which of the character's limbs it lets
// take hold and when, what a hold on it records (the goal, the respawn point), and the trigger's
// stay, which grabs only for a continue.
#include <functional>

#include "game_flow/CGoal.h"
#include "game_flow/CRespawn.h"
#include "platform/physics/Collider.h"
#include "support/PlayFixture.h"
#include "support/SceneBuilders.h"
#include "stage_objects/CBlock.h"

using namespace engine;
using Body = CGrab::EnBody;

namespace {
class Block : public test::PlayFixture {
protected:
    // A still grab block far from the character, to hand its limbs directly.
    CBlock* GrabBlock(Vec3 at, bool goal = false) {
        return test::AddHoldableBlock(eng, at, [goal](GameObject& go) {
                   go.AddComponent<CBlock>();
                   if (goal) go.AddComponent<CGoal>();
               })
            ->gameObject()
            .GetComponent<CBlock>();
    }
    CPlayer* Ready() {
        CPlayer* p = LoadGame();
        Frames(20, 0.02f);  // past the limbs' 0.3 s wait after the start
        return p;
    }
    // Blocks made in a test start on the next frame.
    void StartBlocks() { Frames(1); }
    static CGrab* Limb(CPlayer* p, Body b) { return p->m_GrabList[static_cast<int>(b)].Get(); }
    static Collider& ColliderOf(CGrab* limb) { return *limb->gameObject().GetComponent<Collider>(); }
    static BoxCollider* Box(CBlock* b) { return b->gameObject().GetComponent<BoxCollider>(); }
};
}  // namespace

TEST_F(Block, LetsALimbTakeHoldOnlyThroughItsGates) {
    struct Case {
        const char* what;
        Body limb;
        // The state before the limb touches `block` (`other` is a second block).
        std::function<void(CPlayer&, CBlock& block, CBlock& other)> before;
        bool holds;
    } cases[] = {
        {"a hand touching a block takes hold", Body::LeftHand, nullptr, true},
        {"the hips never hold", Body::Hips, nullptr, false},
        {"holding another block, a hand does not take this one", Body::LeftHand,
         [](CPlayer& p, CBlock&, CBlock& other) { Limb(&p, Body::RightHand)->GrabCollision(Box(&other)); }, false},
        {"holding this block with one hand, the other hand joins it", Body::LeftHand,
         [](CPlayer& p, CBlock& block, CBlock&) { Limb(&p, Body::RightHand)->GrabCollision(Box(&block)); }, true},
        {"rising past a block it held, no limb takes it again", Body::LeftHand,
         [](CPlayer& p, CBlock& block, CBlock&) {
             p.m_FallStatus = CPlayer::EnFallStatus::Up;
             p.m_PrevGrabColList[1] = Box(&block);
         },
         false},
        {"falling back onto a block it held, a hand takes it again", Body::LeftHand,
         [](CPlayer& p, CBlock& block, CBlock&) {
             p.m_FallStatus = CPlayer::EnFallStatus::Down;
             p.m_PrevGrabColList[1] = Box(&block);
         },
         true},
    };
    for (const Case& c : cases) {
        CPlayer* p = Ready();
        CBlock* block = GrabBlock({20, 20, 0});
        CBlock* other = GrabBlock({30, 20, 0});
        StartBlocks();
        if (c.before) c.before(*p, *block, *other);
        CGrab* limb = Limb(p, c.limb);
        block->GrabCheck(ColliderOf(limb));
        EXPECT_EQ(limb->grabbed, c.holds) << c.what;
        if (limb->grabbed) {
            EXPECT_EQ(limb->otherCollider.Get(), Box(block)) << c.what;
        }
    }
}

TEST_F(Block, IgnoresWhatIsNotTheCharacter) {
    CPlayer* p = Ready();
    CBlock* block = GrabBlock({20, 20, 0});
    CBlock* stranger = GrabBlock({30, 20, 0});
    StartBlocks();
    block->GrabCheck(*Box(stranger));
    for (auto& limb : p->m_GrabList) EXPECT_FALSE(limb->grabbed);
    EXPECT_EQ(p->m_Status, CPlayer::EnStatus::Stop);
}

TEST_F(Block, AHoldMarksTheGoalAndTheRespawnPointUntilTheAttemptHasEnded) {
    struct Case {
        const char* what;
        bool goal, ended;
        bool goalMarked, respawnMoved;
    } cases[] = {
        {"a plain block: the respawn point", false, false, false, true},
        {"the goal block: the goal and the respawn point", true, false, true, true},
        {"after the result: the goal, the respawn point stays", true, true, true, false},
    };
    for (const Case& c : cases) {
        CPlayer* p = Ready();
        CRespawn* respawn = CRespawn::Instance();
        ASSERT_NE(respawn, nullptr);
        respawn->m_ColliderPos = Vec3(0.0f);
        CBlock* block = GrabBlock({20, 20, 0}, c.goal);
        StartBlocks();
        p->m_bResult = c.ended;
        block->GrabCheck(ColliderOf(Limb(p, Body::RightHand)));
        EXPECT_TRUE(Limb(p, Body::RightHand)->grabbed) << c.what;
        EXPECT_EQ(p->m_bGoal, c.goalMarked) << c.what;
        EXPECT_EQ(respawn->m_ColliderPos == Vec3(20, 20, 0), c.respawnMoved) << c.what;
    }
}

// A limb already inside a block's trigger takes hold by staying there only in a continue (the
// character put back hanging), and only on a block that does not move.
TEST_F(Block, TheTriggersStayGrabsOnlyForAContinueOnAStillBlock) {
    struct Case {
        const char* what;
        CPlayer::EnStatus status;
        bool holds;
    } cases[] = {
        {"standing", CPlayer::EnStatus::Stop, false},
        {"in flight", CPlayer::EnStatus::Move, false},
        {"a continue", CPlayer::EnStatus::RespawnGrab, true},
    };
    for (const Case& c : cases) {
        CPlayer* p = Ready();
        CBlock* block = GrabBlock({20, 20, 0});
        StartBlocks();
        p->m_Status = c.status;
        block->OnTriggerStay(ColliderOf(Limb(p, Body::LeftHand)));
        EXPECT_EQ(Limb(p, Body::LeftHand)->grabbed, c.holds) << c.what;
    }
}
