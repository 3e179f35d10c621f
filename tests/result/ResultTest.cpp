// The result screen over the shipped game scene: stars recorded only when they improve, the star
// reveal, the continue offer, what counts as a tap, the ads it asks for, and the three buttons.
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "support/AdsDoubles.h"
#include "game_flow/CGameManager.h"
#include "game_flow/CMission.h"
#include "game_flow/CParameter.h"
#include "game_flow/CRespawn.h"
#include "game_flow/CSaveData.h"
#include "support/GameFixture.h"
#include "game_flow/SaveRecordStart.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "player/CPlayer.h"
#include "result/CResult.h"
#include "services/LocalizationManager.h"
#include "services/SoundManager.h"

using namespace engine;
using EnResult = CGameManager::EnResult;

namespace {
// Each test plays one or more cases, and each case reloads the scenes. The pointers below are
// therefore null until a case sets them, and must be fetched again for the next one.
class Result : public test::GameFixture {
protected:
    // The body runs after the members are built, so analytics is complete before it becomes the
    // current one.
    Result() : analytics(data.str()) {
        Analytics::SetCurrent(&analytics);
    }
    ~Result() override {
        // Analytics holds a pointer to a member of this fixture, so it has to be cleared before
        // that member is destroyed.
        Analytics::SetCurrent(nullptr);
    }

    // The game scene on a stage (index from 0) ends with `result` after `jumps` jumps, graded `stars`,
    // over a best of `best` held in the catalogue and the save file; then the result scene opens.
    // The save file is removed after that set-up, so a file on disk means the screen saved.
    CResult* EndAttempt(EnResult result, int jumps, int stars = 0, int stage = 0, int best = 0) {
        eng.LoadSceneNow("B_Game");
        // The double goes in before the scene's first frame, so that frame already runs against
        // the scripted ads.
        ads = test::ScriptedAds::Replace();
        StartSaveRecord(nullptr, std::nullopt);
        catalogue = CParameter::FindOrMake();
        // The stage is chosen before Frames(1), so the game scene's first frame runs with it.
        catalogue->SetStageNo(stage);
        catalogue->NowStagePlay();
        // Only stage 0 starts selectable, so a stage unlocked by the result screen shows as a rise
        // of one in SelectableStages().
        for (size_t i = 0; i < catalogue->m_StageList.size(); ++i) catalogue->m_StageList[i].bSelect = i == 0;
        Frames(1);
        gm = GameObject::Find("GameManager")->GetComponent<CGameManager>();
        gm->m_Player->m_OperationCount = jumps;
        CustomSaveData& record = *CSaveData::Instance()->m_SaveData;
        record.m_HaveStar = 5;
        // The old best goes into both the save record and the catalogue, so the two agree before
        // the screen compares anything with them.
        record.m_StageStarNum[stage] = best;
        catalogue->SetStarNum(best);
        std::filesystem::remove(SavePath());
        gm->m_Status = CGameManager::EnStatus::Result;
        gm->m_ResultStatus = result;
        // A failure is stored with 0 stars whatever the caller passes: TheButtons asks for 3 in
        // its failure cases too, and they still get 0.
        gm->GetStageMission()->m_Mission[0].StarNum = result == EnResult::Success ? stars : 0;
        // Additive loading keeps the game scene open underneath, so gm stays usable while the
        // result screen is up.
        eng.LoadSceneNow("B_Result", LoadSceneMode::Additive);
        // No frame has run since the result scene opened. A caller can still script the ads or set
        // the language before its first Frames(1), which is where the screen records stars and a
        // failure asks for its interstitial.
        return GameObject::Find("Result")->GetComponent<CResult>();
    }
    // The middle of one of the result screen's controls, in pixels.
    Vec2 ScreenPointOf(const std::string& name) {
        Vec2 p;
        UiLayout::PivotOf(GameObject::Find("ResultCanvas/Panel")->transform().Find(name)->gameObject(), p);
        return p;
    }
    // Press and release each get a frame of their own, so a tap takes two frames, and the second
    // one lets the screen act on the release.
    void Tap(Vec2 at) {
        input.FeedTouch(0, TouchPhase::Began, at);
        Frames(1);
        input.FeedTouch(0, TouchPhase::Ended, at);
        Frames(1);
    }
    bool ResultOpen() const { return eng.FindScene("B_Result") != nullptr; }
    // With exceptions switched off, text that is not valid JSON gives a discarded value instead of
    // throwing from the parse.
    nlohmann::json SavedRecord() const { return nlohmann::json::parse(ReadFile(SavePath()), nullptr, false); }
    // Each bSelect adds 0 or 1. Tests compare the count before and after a frame.
    int SelectableStages() const {
        int n = 0;
        for (auto& s : catalogue->m_StageList) n += s.bSelect;
        return n;
    }

    Analytics analytics;
    // Bound while the fixture is built, so the UI event system is on before a test body starts.
    UiEventSystem& ui = systems.EnableUi();
    test::ScriptedAds* ads = nullptr;
    CParameter* catalogue = nullptr;
    CGameManager* gm = nullptr;
    // A point in pixels that the tests treat as outside every control. If the layout moves a
    // button over it, the tap tests stop testing taps.
    const Vec2 middle{315, 560};
};
}  // namespace

TEST_F(Result, StarsAreRecordedOnlyWhenTheyImprove) {
    // Stages are counted from 0, so the last index is one below the number shipped.
    const int last = ShippedStages() - 1;
    struct Case {
        const char* name;
        int stage, best, stars;
        bool saved;    // the screen wrote the save file
        int haveStar;  // stars held afterwards (5 before)
        bool unlocksNext;
    };
    // The total grows by the improvement only: 5 + (3 - 1) = 7 for the first case, 5 unchanged for
    // the second, 5 + (1 - 0) = 6 for the third. The second case still unlocks the next stage,
    // because unlocking follows from the clear and not from a better score. The last stage has no
    // next one to unlock.
    for (const Case& c : {Case{"3 over a best of 1", 0, 1, 3, true, 7, true}, Case{"2 over a best of 3", 0, 3, 2, false, 5, true},
                          Case{"first clear of the last stage", last, 0, 1, true, 6, false}}) {
        SCOPED_TRACE(c.name);
        CResult* r = EndAttempt(EnResult::Success, 2, c.stars, c.stage, c.best);
        // Counted before the first frame, because that frame does the recording and the unlocking.
        const int selectable = SelectableStages();
        Frames(1);
        EXPECT_EQ(CSaveData::Instance()->m_SaveData->m_HaveStar, c.haveStar);
        EXPECT_EQ(catalogue->GetStarNum(), std::max(c.best, c.stars));
        // This stops the test on a mismatch, so SavedRecord() below is read only when the file is
        // really there.
        ASSERT_EQ(std::filesystem::exists(SavePath()), c.saved);
        if (c.saved) {
            // In the cases that save, the new stars beat the old best, so the stored value is the
            // attempt's own.
            EXPECT_EQ(SavedRecord()["m_StageStarNum"][c.stage], c.stars);
            EXPECT_EQ(SavedRecord()["m_HaveStar"], c.haveStar);
        }
        EXPECT_EQ(SelectableStages() - selectable, c.unlocksNext ? 1 : 0);
        if (c.unlocksNext) {
            EXPECT_TRUE(catalogue->m_StageList[c.stage + 1].bSelect);
        }
        // The banner shows this attempt's stars, not the best: 2 stars over a best of 3 gives
        // result_clear2.
        EXPECT_EQ(r->m_ResultImage->sprite->path, "sprites/result_clear" + std::to_string(c.stars) + ".png");
        // The event counts stages from 1, so stage index 0 is logged as stage_no 1, and ope_count
        // is the 2 jumps given to EndAttempt. It is expected even when nothing improved. The three
        // cases give three different lines, so one left by an earlier case cannot satisfy a later
        // one. The outer brace is left open because only a part of the log line is searched for.
        const std::string line = "{\"event\":\"level_complete\",\"values\":{\"stage_no\":" + std::to_string(c.stage + 1) +
                                 ",\"star_num\":" + std::to_string(c.stars) + ",\"ope_count\":2}";
        EXPECT_NE(ReadFile(analytics.FilePath()).find(line), std::string::npos) << ReadFile(analytics.FilePath());
    }
}

TEST_F(Result, AFailureRecordsNothingAndShowsTheFailureBanner) {
    // The best of 1 is there to be kept: a failure that wrote its 0 stars would show up in
    // GetStarNum() below.
    CResult* r = EndAttempt(EnResult::Failed, 1, 0, 0, 1);
    Frames(1);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(catalogue->GetStarNum(), 1);
    EXPECT_EQ(r->m_ResultImage->sprite->path, "sprites/result_failed.png");
    EXPECT_FALSE(r->m_NextButton->interactable);
    EXPECT_FALSE(r->m_NextButton->gameObject().activeInHierarchy());  // not shown greyed out either
    // Two separate components handle a tap outside the buttons. After a failure only the retry one
    // may be on, or a tap would move on to the next stage.
    EXPECT_TRUE(r->m_TapToRetry->enabled());
    EXPECT_FALSE(r->m_TapToNext->enabled());
    EXPECT_EQ(ReadFile(analytics.FilePath()).find("level_complete"), std::string::npos);
}

TEST_F(Result, TheBannerIsInJapaneseWhenTheGameRunsInJapanese) {
    const struct {
        EnResult result;
        int stars;
        const char* banner;
    } cases[] = {{EnResult::Failed, 0, "sprites/result_failed_ja.png"}, {EnResult::Success, 2, "sprites/result_clear2_ja.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banner);
        CResult* r = EndAttempt(c.result, 2, c.stars);
        LocalizationManager* manager = LocalizationManager::instance.Get();
        // The manager is created only if the loaded scenes did not bring one, so the language
        // always has somewhere to be set.
        if (!manager) manager = eng.CreateGameObject("LocalizationManager")->AddComponent<LocalizationManager>();
        manager->m_Language = SystemLanguage::Japanese;
        Frames(1);
        EXPECT_EQ(r->m_ResultImage->sprite->path, c.banner);
        // The language changes while the screen is already open, so this checks that the banner is
        // chosen again during play and not just once at the start.
        manager->m_Language = SystemLanguage::English;
        Frames(1);
        EXPECT_EQ(r->m_ResultImage->sprite->path, c.stars ? "sprites/result_clear2.png" : "sprites/result_failed.png");
    }
}

TEST_F(Result, StarsAppearOneByOneAndEachMakesItsEffect) {
    CResult* r = EndAttempt(EnResult::Success, 2, 3);
    // Counts the star effects by the name of their clones. The expected totals hold only as long
    // as the earlier effects still exist when a later star lands.
    auto effects = [&] {
        int n = 0;
        eng.ForEachObject([&](GameObject& go) { n += go.name == "StarBurst(Clone)"; });
        return n;
    };
    const float interval = r->m_IntervalStar;  // seconds; frames are 1/60 s
    int frames = 0;
    for (int star = 0; star < 3; ++star) {
        SCOPED_TRACE(star);
        // The loop ends when the star index moves on. The limit of 120 frames, two seconds, keeps
        // a reveal that never advances from hanging the test.
        while (r->m_StarIdx == star && frames < 120) {
            Frames(1);
            ++frames;
        }
        // The first frame counts from the result screen's first frame, the others from the star before.
        EXPECT_NEAR(frames / 60.0f, interval, 2.0f / 60.0f);
        Image* img = r->m_StarUIList[star].Get();
        EXPECT_TRUE(img->enabled());
        // A star appears at about 4 times its size and shrinks to 3. The tolerance allows for
        // shrinking already done in the frame that showed it.
        EXPECT_NEAR(img->transform().localScale().x, 4.0f, 0.3f);
        // The guard keeps the index inside the list, since the third star has no successor.
        if (star < 2) {
            EXPECT_FALSE(r->m_StarUIList[star + 1]->enabled());
        }
        // The effect comes when the shrinking ends, not when the star appears, so the count is
        // still that of the stars before this one.
        EXPECT_EQ(effects(), star);
        Frames(13);  // 0.2 s of shrinking, and the frame after
        // The next interval runs from the moment this star appeared, so the 13 frames just spent
        // on its shrinking already count towards it.
        frames = 13;
        EXPECT_FLOAT_EQ(img->transform().localScale().x, 3.0f);
        EXPECT_EQ(effects(), star + 1);
    }
    // A further second shows that the index stops at 3 and does not run past the list.
    Frames(60);
    EXPECT_EQ(r->m_StarIdx, 3);
}

TEST_F(Result, ContinueIsOfferedAfterTwoJumpsWhenARewardedAdIsReady) {
    struct Case {
        int jumps;
        bool adManager, ready, shown;
    };
    // One jump is too few for the offer, and an ad that is not ready hides it. Without an ad
    // manager the button is still shown, but clicking it does nothing.
    for (const Case& c : {Case{1, true, true, false}, Case{2, true, true, true}, Case{2, true, false, false}, Case{2, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps, ad manager " << c.adManager << ", ready " << c.ready);
        eng.LoadSceneNow("B_Game");
        ads = test::ScriptedAds::Replace();
        // Readiness, the manager's presence and the jump count are all settled before the result
        // scene loads, because the button's visibility is read straight after the load, with no
        // frame in between. EndAttempt would open that scene too early for this.
        ads->rewardReady = c.ready;
        if (!c.adManager) DestroyImmediate(&ads->gameObject());
        Frames(1);
        gm = GameObject::Find("GameManager")->GetComponent<CGameManager>();
        gm->m_Player->m_OperationCount = c.jumps;
        gm->m_Status = CGameManager::EnStatus::Result;
        gm->m_ResultStatus = EnResult::Failed;
        eng.LoadSceneNow("B_Result", LoadSceneMode::Additive);
        EXPECT_EQ(GameObject::Find("ResultCanvas/Panel")->transform().Find("ContinueButton")->gameObject().activeSelf(), c.shown);
        CResult* r = GameObject::Find("Result")->GetComponent<CResult>();
        r->ClickContinue();  // without an ad manager or a ready ad: nothing
        // The jump count plays no part here. In the first case the button is hidden after one
        // jump, yet calling ClickContinue() directly still starts the ad, so only the hidden
        // button enforces the two jumps.
        EXPECT_EQ(r->m_ShowAd, c.adManager && c.ready);
    }
}

TEST_F(Result, TheFailedViewsControlsAreOpaqueAndContinueStandsApart) {
    struct Case {
        const char* name;
        bool japanese;
        float banner;  // px at the bottom, 0 for none
    };
    for (const Case& c : {Case{"English", false, 0.0f}, Case{"Japanese", true, 0.0f}, Case{"a banner", false, 150.0f}}) {
        SCOPED_TRACE(c.name);
        eng.LoadSceneNow("B_Game");
        ads = test::ScriptedAds::Replace();
        ads->rewardReady = true;
        ads->m_IsBanner = c.banner > 0.0f;
        ads->m_BannerPosition = 1;
        ads->m_fBannerHeight = c.banner;
        LocalizationManager::instance->m_Language = c.japanese ? SystemLanguage::Japanese : SystemLanguage::English;
        Frames(1);
        gm = GameObject::Find("GameManager")->GetComponent<CGameManager>();
        // Three jumps and a ready ad meet the conditions for the continue offer, so all three
        // controls are on screen to be measured.
        gm->m_Player->m_OperationCount = 3;
        gm->m_Status = CGameManager::EnStatus::Result;
        gm->m_ResultStatus = EnResult::Failed;
        eng.LoadSceneNow("B_Result", LoadSceneMode::Additive);
        Frames(2);
        Transform* panel = &GameObject::Find("ResultCanvas/Panel")->transform();
        EXPECT_FALSE(panel->Find("NextButton")->gameObject().activeInHierarchy());
        std::map<std::string, ScreenRect> shown;
        for (const char* name : {"ContinueButton", "RetryButton", "TitleButton"}) {
            GameObject& go = panel->Find(name)->gameObject();
            ASSERT_TRUE(go.activeInHierarchy()) << name;
            const auto* image = go.GetComponent<Image>();
            const auto* button = go.GetComponent<Button>();
            // What the player sees is the image's alpha times the tint of the button's current
            // state, so a dimmed state would fail even with an opaque sprite.
            EXPECT_FLOAT_EQ(image->color.a * button->StateTint().a, 1.0f) << name << " lets the stage show through";
            ASSERT_TRUE(UiLayout::RectOf(go, shown[name]));
        }
        const std::string continueSprite = panel->Find("ContinueButton")->gameObject().GetComponent<Image>()->sprite->path;
        EXPECT_EQ(continueSprite, c.japanese ? "sprites/button_continue_ad_ja.png" : "sprites/button_continue_ad.png");
        // Continue well above the retry and title row, none of them under the banner.
        const float scale = UiLayout::ScaleOf(panel->gameObject());
        for (const char* name : {"RetryButton", "TitleButton"}) {
            EXPECT_GE(shown["ContinueButton"].min.y - shown[name].max.y, 60.0f * scale) << name;  // half a button or more
            // The banner height is already in pixels and is not scaled. Without a banner it is 0,
            // and the check only asks that the button stays above the bottom edge.
            EXPECT_GE(shown[name].min.y, c.banner) << name;
        }
    }
}

TEST_F(Result, OnlyATouchThatBeginsAndEndsOutsideTheControlsIsATap) {
    struct Step {
        int finger;
        TouchPhase phase;
        bool onNextButton;
        // When set, no frame runs after this step, so the next one arrives in the same frame.
        bool sameFrameAsNext = false;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool leaves;
    };
    using P = TouchPhase;
    // The quick click puts press and release into a single frame. The two cases with a second
    // finger show that it neither counts as a tap while the first is held nor cancels the first
    // one's tap, which completes when that finger lifts.
    const std::vector<Case> cases = {
        {"a tap in the middle", {{0, P::Began, false}, {0, P::Ended, false}}, true},
        {"a quick click", {{0, P::Began, false, true}, {0, P::Ended, false}}, true},
        {"begins on a button", {{0, P::Began, true}, {0, P::Moved, false}, {0, P::Ended, false}}, false},
        {"ends on a button", {{0, P::Began, false}, {0, P::Moved, true}, {0, P::Ended, true}}, false},
        {"a second finger while the first is held", {{0, P::Began, false}, {1, P::Began, false}, {1, P::Ended, false}}, false},
        {"the first finger lifted after a second one", {{0, P::Began, false}, {1, P::Began, false}, {1, P::Ended, false}, {0, P::Ended, false}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndAttempt(EnResult::Failed, 1);
        Frames(1);
        const Vec2 button = ScreenPointOf("RetryButton");  // a press that leaves the button before it ends clicks nothing
        for (const Step& s : c.steps) {
            input.FeedTouch(s.finger, s.phase, s.onNextButton ? button : middle);
            if (!s.sameFrameAsNext) Frames(1);
        }
        // One more frame lets the screen act on the last step before the result is checked.
        Frames(1);
        // The attempt was a failure, so leaving means a retry: the result scene closes and the
        // game scene is loaded.
        EXPECT_EQ(!ResultOpen(), c.leaves);
        if (c.leaves) {
            EXPECT_NE(eng.FindScene("B_Game"), nullptr);
        }
    }
}

TEST_F(Result, ATapBeforeAllStarsLeavesAtOnceForTheNextStage) {
    CResult* r = EndAttempt(EnResult::Success, 2, 3);
    // A grab point other than zero, so that its reset by the tap can be seen. The buttons leave it
    // alone, as TheButtons checks.
    CRespawn::Instance()->m_ColliderPos = {1, 2, 0};
    Frames(1);
    // The reveal has not reached its first star after one frame, so the tap really comes before
    // all of them.
    EXPECT_EQ(r->m_StarIdx, 0);
    Tap(middle);
    EXPECT_FALSE(ResultOpen());
    EXPECT_EQ(catalogue->m_StageNo, 1);
    EXPECT_EQ(CRespawn::Instance()->m_ColliderPos, Vec3(0.0f));
}

TEST_F(Result, TapsAndStarsWaitWhileTheRewardedAdPlays) {
    for (auto end : {Ads::EnShowResult::Skipped, Ads::EnShowResult::Failed, Ads::EnShowResult::Finished}) {
        SCOPED_TRACE(static_cast<int>(end));
        CResult* r = EndAttempt(EnResult::Failed, 3);
        ads->rewardReady = true;
        Frames(1);
        const int asks = ads->interstitialAsks;  // the failure's interstitial, on the first frame
        EXPECT_EQ(asks, 1);
        const Vec3 lastGrab(-1.0f, 4.5f, 0.0f);
        CRespawn::Instance()->m_ColliderPos = lastGrab;
        CRespawn::Instance()->m_OpeCount = 3;
        r->ClickContinue();
        EXPECT_TRUE(r->m_ShowAd);
        EXPECT_TRUE(r->m_RewardAdShow);
        Tap(middle);
        EXPECT_TRUE(ResultOpen());
        // The log is emptied so that its first line is the one written when the ad ends.
        Debug::Clear();
        ads->End(end);
        EXPECT_EQ(Debug::Lines().front(), "Ads:" + EnumNames<Ads::EnShowResult>::Get()[static_cast<int>(end)]);
        if (end == Ads::EnShowResult::Finished) {
            // The attempt resumes at the last grab point with its jump count.
            EXPECT_TRUE(CRespawn::Instance()->m_bRespawn);
            Frames(2);
            EXPECT_FALSE(ResultOpen());
            const CPlayer* player = GameObject::Find("Player")->GetComponent<CPlayer>();
            EXPECT_EQ(player->m_Status, CPlayer::EnStatus::RespawnGrab);
            EXPECT_EQ(player->m_OperationCount, 3);
            // The player hangs 0.1 to the left of the grab point: -1.0 - 0.1 = -1.1.
            EXPECT_NEAR(player->m_RootRigid->transform().position().x, lastGrab.x - 0.1f, 1e-4f);
            // A finished ad has already left the result screen, so the checks below apply only to
            // an ad that was skipped or failed.
            continue;
        }
        EXPECT_FALSE(r->m_ShowAd);
        Tap(middle);  // the failure view takes taps again: a retry, without another interstitial
        EXPECT_FALSE(ResultOpen());
        EXPECT_EQ(ads->interstitialAsks, asks);
        EXPECT_FALSE(CRespawn::Instance()->m_bRespawn);
    }

    CResult* r = EndAttempt(EnResult::Success, 2, 3);
    Frames(1);
    r->m_ShowAd = true;  // as while a rewarded ad is on screen
    // Sixty frames are one second. That has to stay longer than m_IntervalStar, or the first star
    // would not be due yet and the check would show nothing.
    Frames(60);
    EXPECT_EQ(r->m_StarIdx, 0);
}

TEST_F(Result, InterstitialsAndTheReviewPrompt) {
    struct Case {
        const char* name;
        EnResult result;
        bool interstitialStarts;
        int asksOnFirstFrame;
        int asksOnLeaving;
        int reviews;
    };
    // A failure asks for its interstitial on the first frame, a success only when the player taps
    // to leave. The review prompt appears only after a success for which no interstitial started.
    for (const Case& c : {Case{"success, an interstitial starts", EnResult::Success, true, 0, 1, 0},
                          Case{"success, none starts", EnResult::Success, false, 0, 1, 1},
                          Case{"failure, an interstitial starts", EnResult::Failed, true, 1, 0, 0},
                          Case{"failure, none starts", EnResult::Failed, false, 1, 0, 0}}) {
        SCOPED_TRACE(c.name);
        EndAttempt(c.result, 2, 2);
        // Set before the first frame, because a failure asks for its interstitial there.
        ads->interstitialStarts = c.interstitialStarts;
        auto* review = test::CountingReview::Replace();
        Frames(1);
        EXPECT_EQ(ads->interstitialAsks, c.asksOnFirstFrame);
        if (c.result == EnResult::Failed) {
            EXPECT_EQ(gm->m_Status, c.interstitialStarts ? CGameManager::EnStatus::Ads : CGameManager::EnStatus::Result);
        }
        // Remembered before the tap, since a failure's interstitial is already up by then and has
        // to survive the scene change.
        const bool playing = ads->m_NowPlayAd;
        Tap(middle);
        EXPECT_FALSE(ResultOpen());
        EXPECT_EQ(ads->interstitialAsks, c.asksOnFirstFrame + c.asksOnLeaving);
        EXPECT_EQ(review->shown, c.reviews);
        // An interstitial on screen carries over into the next game scene as its status.
        Frames(1);
        // The manager is looked up again because the tap loaded a new game scene, and gm still
        // points into the old one.
        EXPECT_EQ(GameObject::Find("GameManager")->GetComponent<CGameManager>()->m_Status,
                  ads->m_NowPlayAd ? CGameManager::EnStatus::Ads : CGameManager::EnStatus::InGame);
        EXPECT_EQ(ads->m_NowPlayAd, c.interstitialStarts || playing);
        // The double is still readable after the scene change, so no scene load removes it and
        // each case has to destroy its own.
        DestroyImmediate(&review->gameObject());
    }
}

TEST_F(Result, TheButtons) {
    const int last = ShippedStages() - 1;
    struct Case {
        const char* name;
        EnResult result;
        int stage;
        const char* button;
        const char* scene;
        int stageAfter;
    };
    // Only the next button changes the stage, from 0 to 1, and on the last stage it stays where it
    // is. Retry and title keep the stage that was played.
    for (const Case& c : {Case{"next on the last stage", EnResult::Success, last, "NextButton", "B_Game", last},
                          Case{"next", EnResult::Success, 0, "NextButton", "B_Game", 1},
                          Case{"retry after a success", EnResult::Success, 3, "RetryButton", "B_Game", 3},
                          Case{"retry after a failure", EnResult::Failed, 3, "RetryButton", "B_Game", 3},
                          Case{"title after a success", EnResult::Success, 0, "TitleButton", "B_Title", 0},
                          Case{"title after a failure", EnResult::Failed, 0, "TitleButton", "B_Title", 0}}) {
        SCOPED_TRACE(c.name);
        EndAttempt(c.result, 2, 3, c.stage);
        auto* review = test::CountingReview::Replace();
        Frames(1);
        CRespawn::Instance()->m_ColliderPos = {1, 2, 0};
        // Taken after the first frame, when a failure has already asked once, so only what the
        // press itself asks for is compared. Unlike a tap outside the controls, a button asks for
        // no interstitial and no review.
        const int asks = ads->interstitialAsks;
        // Pressed as a player does: down and up on the button, while the screen's animations run.
        Tap(ScreenPointOf(c.button));
        EXPECT_FALSE(ResultOpen());
        EXPECT_NE(eng.FindScene(c.scene), nullptr);
        EXPECT_EQ(catalogue->m_StageNo, c.stageAfter);
        EXPECT_EQ(ads->interstitialAsks, asks);
        EXPECT_EQ(review->shown, 0);
        // If the scene that opened has no CRespawn, the fallback equals the expected value and the
        // check passes.
        EXPECT_EQ(CRespawn::Instance() ? CRespawn::Instance()->m_ColliderPos : Vec3(1, 2, 0), Vec3(1, 2, 0));
        DestroyImmediate(&review->gameObject());
    }
}

TEST_F(Result, TheMusicPausesForTheContinueAdOnlyForAPlayerWhoHasItOn) {
    for (int option : {1, 0}) {
        SCOPED_TRACE(option);
        CResult* r = EndAttempt(EnResult::Failed, 2);
        ads->rewardReady = true;
        CSaveData::Instance()->m_SaveData->m_BGMOp = option;
        Frames(1);
        AudioSource* music = SoundManager::instance->musicSource.Get();
        music->SetEnabled(option != 0);  // as the stored switch left it
        r->ClickContinue();
        // Holds for both options: the music is paused for the ad, or was off already.
        EXPECT_FALSE(music->enabled());
        ads->End(Ads::EnShowResult::Skipped);
        // A skipped ad keeps the result screen open, and the music returns to the player's own
        // setting. Switching it on regardless would fail the case with option 0.
        EXPECT_EQ(music->enabled(), option != 0);
    }
}
