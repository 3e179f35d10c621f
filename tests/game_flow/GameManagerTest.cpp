// The game scene's manager on the shipped "B_Game": stage build, member list, HUD layout, scene changes.
#include "support/AdsDoubles.h"
#include "game_flow/CGameManager.h"
#include "game_flow/CMission.h"
#include "game_flow/CParameter.h"
#include "game_flow/CRespawn.h"
#include "platform/camera_rig/TargetGroup.h"
#include "platform/ui/RectTransform.h"
#include "player/CPlayer.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
// Runs the shipped game scene and checks what its manager builds, shows and decides. LoadGame
// loads the scene, writes the stage index into CParameter and steps one frame, so the manager
// starts with that index in place. The tests then write fields of the manager, player or mission
// directly and either call Start again or step a frame, depending on which of the two carries the
// value to the screen. DigitOf and X read the result back from the HUD images. Scene changes are
// looked at only after a further frame.
class GameManager : public test::GameFixture {
protected:
    // The stage index counts from 0, so index 0 is stage 1. With showGoal false the attempt counts
    // as already under way, and the HUD starts with the jump counter instead of the goal preview.
    CGameManager* LoadGame(int stageIndex = 0, bool showGoal = true) {
        eng.LoadSceneNow("B_Game");
        CParameter* p = CParameter::FindOrMake();
        // The index has to be written before the frame below, because that first frame is when the
        // manager reads it and builds the stage.
        p->SetStageNo(stageIndex);
        if (!showGoal) p->NowStagePlay();
        Frames(1);
        return GameObject::Find("GameManager")->GetComponent<CGameManager>();
    }
    // Takes the fifth character from the end, the one just before ".png": the example path has 19
    // characters, so index 14 gives "7". A missing image or sprite gives "-", which matches no
    // digit and so fails the comparison instead of crashing.
    static std::string DigitOf(const Image* img) {
        if (!img || !img->sprite) return "-";
        const std::string& p = img->sprite->path;  // "sprites/digit_7.png"
        return p.substr(p.size() - 5, 1);
    }
    static float X(const Image* img) { return img->gameObject().GetComponent<RectTransform>()->anchoredPosition.x; }
};
}  // namespace

TEST_F(GameManager, FirstFrameBuildsTheStageAndTheMemberList) {
    CGameManager* gm = LoadGame();
    EXPECT_EQ(gm->m_Status, CGameManager::EnStatus::InGame);
    Transform* stage = GameObject::Find("StageObject")->transform().GetChild(0);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->gameObject().name, "Stage1(Clone)");
    std::string members, expected;
    // Names are joined in list order, so the comparison below checks the order of the members as
    // well as which ones are there.
    for (auto& t : gm->m_AddMemberList) members += t->gameObject().name + " ";
    for (int i = 0; i < stage->childCount(); ++i) {
        const std::string& n = stage->GetChild(i)->gameObject().name;
        if (n != "wall" && n != "floor") expected += n + " ";
    }
    EXPECT_EQ(members, expected);  // "wall" and "floor" are left out
    EXPECT_EQ(members.find("wall"), std::string::npos);
    EXPECT_EQ(gm->GetStageMission(), stage->gameObject().GetComponent<CMission>());
    EXPECT_EQ(gm->GetStageNo(), 1);
    EXPECT_TRUE(GameObject::Find("Tutorial")->transform().GetChild(0)->gameObject().activeSelf());  // stage 1 teaches
}

// The filter looks for "wall" and "floor" anywhere in a name and minds the case: "mywallpaper" and
// "subfloor_2" are dropped, while "Floor" and "block9" stay.
TEST_F(GameManager, MemberListFilterMatchesInsideNames) {
    CGameManager* gm = LoadGame();
    Transform* stage = GameObject::Find("StageObject")->transform().GetChild(0);
    std::string before;
    for (auto& t : gm->m_AddMemberList) before += t->gameObject().name + " ";
    for (const char* n : {"mywallpaper", "Floor", "subfloor_2", "block9"}) eng.CreateGameObject(n, stage);
    eng.CreateGameObject("floorless", stage->GetChild(0));  // a grandchild: never a member
    // Start runs a second time on the same stage. The old members appear once in the result, so
    // the list is built afresh and not appended to.
    gm->Start();
    std::string members;
    for (auto& t : gm->m_AddMemberList) members += t->gameObject().name + " ";
    EXPECT_EQ(members, before + "Floor block9 ");
}

// One digit sits in the middle at 0, two sit at -30 and 30, three at -70, 0 and 70. The units
// image is the one in use for every count.
TEST_F(GameManager, StageNumberDigitsAreLaidOutByCount) {
    CGameManager* gm = LoadGame();
    struct Case {
        int n;
        const char* digits;  // hundreds, tens, units ("-" inactive)
        float x[3];
    } cases[] = {{7, "--7", {0, 0, 0}}, {10, "-10", {0, -30, 30}}, {100, "100", {-70, 0, 70}}, {205, "205", {-70, 0, 70}}};
    for (const Case& c : cases) {
        // The case for 7 leaves the hundreds and tens images inactive. Switching them on again
        // makes each case show what Start itself does to them.
        gm->m_StageNoOne->gameObject().SetActive(true);
        gm->m_StageNoTwo->gameObject().SetActive(true);
        // The stored number counts from 0, so the label 10 needs 9 here.
        gm->m_Parameter->m_StageNo = c.n - 1;
        gm->Start();
        Image* imgs[] = {gm->m_StageNoOne.Get(), gm->m_StageNoTwo.Get(), gm->m_StageNoThr.Get()};
        for (int i = 0; i < 3; ++i) {
            const bool active = c.digits[i] != '-';
            EXPECT_EQ(imgs[i]->gameObject().activeSelf(), active) << c.n << " digit " << i;
            if (!active) continue;
            EXPECT_EQ(DigitOf(imgs[i]), std::string(1, c.digits[i])) << c.n;
            EXPECT_FLOAT_EQ(X(imgs[i]), c.x[i]) << c.n;
        }
    }
}

// The two pairs of images run in opposite directions. In the target, No2 is the leading digit and
// No1 the units of a two-digit number; in the counter, No1 holds the units and No2 the tens.
TEST_F(GameManager, TargetAndCounterDigits) {
    CGameManager* gm = LoadGame();
    CMission* m = gm->m_Mission.Get();
    // The target shown is the three-star threshold of the first mission.
    m->m_Mission[0].Star3 = 4;
    gm->Start();
    EXPECT_FALSE(gm->m_PlayTarNo1->enabled());
    EXPECT_EQ(DigitOf(gm->m_PlayTarNo2.Get()), "4");
    m->m_Mission[0].Star3 = 12;
    // The one-digit case above has just disabled this image, so it is put back before Start lays
    // out 12.
    gm->m_PlayTarNo1->SetEnabled(true);
    gm->Start();
    EXPECT_EQ(DigitOf(gm->m_PlayTarNo2.Get()), "1");
    EXPECT_EQ(DigitOf(gm->m_PlayTarNo1.Get()), "2");

    CPlayer* player = gm->m_Player.Get();
    ASSERT_NE(player, nullptr);
    // The jump count is picked up by the frame update, so unlike the target it needs no new Start.
    player->m_OperationCount = 9;
    Frames(1);
    EXPECT_EQ(DigitOf(gm->m_PlayNo1.Get()), "9");
    EXPECT_FALSE(gm->m_PlayNo2->enabled());
    player->m_OperationCount = 10;
    Frames(1);
    EXPECT_TRUE(gm->m_PlayNo2->enabled());
    EXPECT_EQ(DigitOf(gm->m_PlayNo2.Get()), "1");
    EXPECT_EQ(DigitOf(gm->m_PlayNo1.Get()), "0");
}

// With thresholds 2 and 4, up to 2 jumps keep three stars, 3 and 4 keep two, and more keep one.
// With both at 1 there is no two-star band, so the second jump drops straight from three to one.
TEST_F(GameManager, StarsBesideTheCounterDimAsEachThresholdIsPassed) {
    struct Case {
        int star3, star2;
        std::vector<int> jumps;    // counts reached one after another in one attempt
        std::vector<int> onCourse;  // stars lit after each
    };
    const std::vector<Case> cases = {
        {2, 4, {0, 1, 2, 3, 4, 5, 9}, {3, 3, 3, 2, 2, 1, 1}},
        {1, 1, {0, 1, 2}, {3, 3, 1}},
        {3, 5, {4}, {2}},  // a continue that brings back four jumps at once
    };
    for (const Case& c : cases) {
        // Each case loads the scene again, so its thresholds and jump count do not carry over from
        // the case before.
        CGameManager* gm = LoadGame(0, false);
        // A reference, not a copy: the thresholds written here are the ones the HUD reads, and
        // Grade writes its StarNum into the same entry.
        CMission::MissionData& mission = gm->m_Mission->m_Mission[0];
        mission.Star3 = c.star3;
        mission.Star2 = c.star2;
        ASSERT_EQ(gm->m_PlayStars.size(), 3u);
        for (size_t step = 0; step < c.jumps.size(); ++step) {
            SCOPED_TRACE(testing::Message() << "thresholds " << c.star3 << "/" << c.star2 << ", " << c.jumps[step] << " jumps");
            gm->m_Player->m_OperationCount = c.jumps[step];
            Frames(1);
            for (int i = 0; i < 3; ++i) {
                const Image* star = gm->m_PlayStars[i].Get();
                // A lost star swaps its sprite and stays visible at full alpha. Stars go out from
                // the right: with two on course, indexes 0 and 1 are lit and index 2 is not.
                EXPECT_EQ(star->sprite, i < c.onCourse[step] ? gm->m_PlayStarOn : gm->m_PlayStarOff) << "star " << i + 1;
                EXPECT_TRUE(star->IsActiveAndEnabled());
                EXPECT_FLOAT_EQ(star->color.a, 1.0f);
            }
            // What the HUD promises is what a clear with this many jumps earns.
            gm->m_Mission->Grade(c.jumps[step]);
            EXPECT_EQ(mission.StarNum, c.onCourse[step]);
        }
    }
}

// During the preview the stage label is shown while the counter and its stars are transparent, and
// the view button is off.
TEST_F(GameManager, HudStartsByTheGoalPreview) {
    CGameManager* gm = LoadGame(0, true);
    EXPECT_FLOAT_EQ(gm->m_Dyno->color.a, 0.0f);
    for (auto& star : gm->m_PlayStars) EXPECT_FLOAT_EQ(star->color.a, 0.0f);  // they come with the counter
    EXPECT_TRUE(gm->m_StageText->enabled());
    EXPECT_FALSE(gm->m_ViewButton->enabled());
    EXPECT_FALSE(gm->m_ViewButtonImage->raycastTarget);

    gm->StageNoAlphaStart(0.5f);
    Frames(70);  // the stage label fades out, then the counter fades in
    EXPECT_FLOAT_EQ(gm->m_StageText->color.a, 0.0f);
    EXPECT_FLOAT_EQ(gm->m_Dyno->color.a, 1.0f);
    for (auto& star : gm->m_PlayStars) EXPECT_FLOAT_EQ(star->color.a, 1.0f);
    // The units image is used for every stage number, so its being inactive shows that the digits
    // have gone along with the text.
    EXPECT_FALSE(gm->m_StageNoThr->gameObject().activeSelf());
}

TEST_F(GameManager, RetryStartsWithTheCounterShown) {
    CGameManager* gm = LoadGame(1, false);
    EXPECT_FALSE(gm->m_StageText->enabled());
    EXPECT_FLOAT_EQ(gm->m_Dyno->color.a, 1.0f);
    EXPECT_TRUE(gm->m_ViewButton->enabled());
    // Not stage 1: the tutorial keeps its scene state (off).
    EXPECT_FALSE(GameObject::Find("Tutorial")->transform().GetChild(0)->gameObject().activeSelf());
}

// The respawn flag and position are cleared, but the jump count stored beside them stays at 4.
TEST_F(GameManager, ResetGameSceneClearsRespawnButKeepsTheCount) {
    CGameManager* gm = LoadGame();
    CRespawn* r = CRespawn::Instance();
    ASSERT_NE(r, nullptr);
    r->m_bRespawn = true;
    r->m_ColliderPos = {1, 2, 3};
    r->m_OpeCount = 4;
    gm->ResetGameScene();
    EXPECT_FALSE(r->m_bRespawn);
    EXPECT_EQ(r->m_ColliderPos, Vec3(0.0f));
    EXPECT_EQ(r->m_OpeCount, 4);
    Frames(1);
    EXPECT_EQ(eng.LoadedScenes().size(), 1u);
    // The old pointer serves only as an address to compare; its scene has been replaced by now.
    EXPECT_NE(GameObject::Find("GameManager")->GetComponent<CGameManager>(), gm);
}

// The ad outlives the scene that started it. The new manager has to begin in the Ads state and
// receive the end of the ad, since the manager that asked for it is gone.
TEST_F(GameManager, AnAdTheRetryButtonStartedIsHeardOfByTheNextGameManager) {
    CGameManager* gm = LoadGame(1, false);
    test::ScriptedAds* ads = test::ScriptedAds::Replace();
    // Makes the double report that an interstitial did start, which is what sends the manager into
    // the Ads state.
    ads->interstitialStarts = true;
    gm->ResetGameScene();
    EXPECT_EQ(gm->m_Status, CGameManager::EnStatus::Ads);
    Frames(2);  // the game scene again, under the ad
    CGameManager* next = GameObject::Find("GameManager")->GetComponent<CGameManager>();
    ASSERT_NE(next, gm);
    EXPECT_EQ(next->m_Status, CGameManager::EnStatus::Ads);
    // Emptied just before the ad ends, so the single expected line also shows that the result was
    // handled once.
    Debug::Clear();
    ads->End(Ads::EnShowResult::Skipped);
    EXPECT_EQ(next->m_Status, CGameManager::EnStatus::InGame);
    EXPECT_EQ(Debug::Lines(), std::vector<std::string>{"Ads:Skipped"});
}

// The stage moves on only when the status is Result and the result is Success. Either one alone
// leaves the number as it was, and on the last stage it stays there.
TEST_F(GameManager, TitleLoadAdvancesOnlyAfterASuccess) {
    struct Case {
        CGameManager::EnStatus status;
        CGameManager::EnResult result;
        int startStage, expected;
    } cases[] = {
        {CGameManager::EnStatus::Result, CGameManager::EnResult::Success, 0, 1},
        {CGameManager::EnStatus::Result, CGameManager::EnResult::Success, ShippedStages() - 1, ShippedStages() - 1},  // never past the last
        {CGameManager::EnStatus::Result, CGameManager::EnResult::Failed, 0, 0},
        {CGameManager::EnStatus::InGame, CGameManager::EnResult::Success, 2, 2},
    };
    for (const Case& c : cases) {
        CGameManager* gm = LoadGame(c.startStage);
        gm->m_Status = c.status;
        gm->m_ResultStatus = c.result;
        gm->TitleLoad();
        Frames(1);
        EXPECT_EQ(eng.LoadedScenes().front()->name, "B_Title");
        EXPECT_EQ(CParameter::FindOrMake()->m_StageNo, c.expected);
    }
}

TEST_F(GameManager, SuccessGradesTheMissionsAndFailureDoesNot) {
    CGameManager* gm = LoadGame();
    gm->m_Player->m_OperationCount = 1;
    // The failure comes first, while StarNum is still 0; after a success a leftover 3 would hide
    // whether the failure had graded anything.
    gm->SetResultStatus(CGameManager::EnResult::Failed);
    EXPECT_EQ(gm->GetStageMission()->m_Mission[0].StarNum, 0);
    gm->SetResultStatus(CGameManager::EnResult::Success);
    EXPECT_EQ(gm->GetStageMission()->m_Mission[0].StarNum, 3);
    EXPECT_EQ(gm->GetResultStatus(), CGameManager::EnResult::Success);
}

// Switching the view on makes room for at least four targets and puts the goal at index 2.
// Switching it off cuts the list to three whatever its length, so 6 stays 6 and then becomes 3.
TEST_F(GameManager, TheGoalViewGrowsTheTargetGroupToFourAndNeverShrinksALongerOne) {
    CGameManager* gm = LoadGame(0, false);
    struct Case {
        size_t before, afterOn, afterOff;
    };
    for (const Case& c : {Case{2, 4, 3}, Case{3, 4, 3}, Case{4, 4, 3}, Case{6, 6, 3}}) {
        SCOPED_TRACE(c.before);
        gm->m_Group->m_Targets.resize(c.before);
        // CameraChange is a toggle, so the flag is set to a known state: the first call below
        // turns the goal view on and the second turns it off.
        gm->m_bCamGoal = false;
        gm->CameraChange();
        EXPECT_EQ(gm->m_Group->m_Targets.size(), c.afterOn);
        EXPECT_EQ(gm->m_Group->m_Targets[2].target.Get(), &gm->m_GoalObject->transform());
        gm->CameraChange();
        EXPECT_EQ(gm->m_Group->m_Targets.size(), c.afterOff);
    }
}
