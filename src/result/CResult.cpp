// The result screen's set-up, its per-frame tap and star reveal, its ad requests and its animations.
#include "result/CResult.h"

#include "game_flow/CParameter.h"
#include "game_flow/CRespawn.h"
#include "game_flow/CSaveData.h"
#include "game_flow/SoundOptions.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTweens.h"
#include "player/CPlayer.h"
#include "services/LocalizationManager.h"
#include "services/Review.h"
#include "services/SoundManager.h"

using namespace engine;

// Shows how an attempt ended and leads from there back into the game scene. Awake copies the
// result and the mission from the game manager, and the later steps rely on that copy: OnEnable
// picks the buttons and starts the animations, and Start records stars and plays the sound. Update
// then reveals the stars and waits for a tap, except while m_ShowAd marks a rewarded ad. The
// looping animations are tweens whose completion, wrapped by Step, starts the next tween.
void CResult::Fields(FieldList<CResult>& f) {
    constexpr FieldMode state = FieldMode::Runtime;
    f("m_ResultImage", &CResult::m_ResultImage);
    f("m_GameManager", &CResult::m_GameManager);
    f("m_TextScaleMax", &CResult::m_TextScaleMax);
    f("m_TextScaleMin", &CResult::m_TextScaleMin);
    f("m_TextScaleSpeed", &CResult::m_TextScaleSpeed);
    f("m_TextRotAngleMax", &CResult::m_TextRotAngleMax);
    f("m_TextRotAngle", &CResult::m_TextRotAngle);
    f("m_TextRotVec", &CResult::m_TextRotVec, state);
    f("m_TextMoveValue", &CResult::m_TextMoveValue);
    f("m_NextButton", &CResult::m_NextButton);
    f("m_NBtnScaleMax", &CResult::m_NBtnScaleMax);
    f("m_NBtnScaleMin", &CResult::m_NBtnScaleMin);
    f("m_NBtnScaleSpeed", &CResult::m_NBtnScaleSpeed);
    f("m_NBtnInterval", &CResult::m_NBtnInterval);
    f("m_NBtnScaleCnt", &CResult::m_NBtnScaleCnt, state);
    f("m_MissionData", &CResult::m_MissionData);
    f("m_Result", &CResult::m_Result, state);
    f("m_MissionList", &CResult::m_MissionList, state);
    f("m_StarUIList", &CResult::m_StarUIList);
    f("m_StarIdx", &CResult::m_StarIdx, state);
    f("m_IntervalStar", &CResult::m_IntervalStar);
    f("m_StarEffectIdx", &CResult::m_StarEffectIdx, state);
    f("m_NowStarTime", &CResult::m_NowStarTime, state);
    f("m_GetStarEffect", &CResult::m_GetStarEffect);
    f("m_ResultUIList", &CResult::m_ResultUIList);
    f("m_ResultUIListJapanese", &CResult::m_ResultUIListJapanese);
    f("m_Parameter", &CResult::m_Parameter);
    f("m_TapToNext", &CResult::m_TapToNext);
    f("m_TapToRetry", &CResult::m_TapToRetry);
    f("m_bPushTouch", &CResult::m_bPushTouch, state);
    f("m_TouchIdx", &CResult::m_TouchIdx, state);
    f("m_ContinueBtnObj", &CResult::m_ContinueBtnObj);
    f("m_ShowAd", &CResult::m_ShowAd, state);
    f("m_RewardAdShow", &CResult::m_RewardAdShow, state);
    f("m_TapToRetryAlpha", &CResult::m_TapToRetryAlpha, state);
    f("m_TapToRetryAlphaDown", &CResult::m_TapToRetryAlphaDown, state);
    f("m_TapToRetrySpeed", &CResult::m_TapToRetrySpeed);
    f("m_NextStageTapAudio", &CResult::m_NextStageTapAudio);
    f("m_GoalAudio_Ex", &CResult::m_GoalAudio_Ex);
    f("m_GoalAudio", &CResult::m_GoalAudio);
    f("m_FailedAudio", &CResult::m_FailedAudio);
}

// The Japanese list counts only when it is as long as the default one, so an index that fits one
// fits the other. With 4 default and 3 Japanese banners the default list serves every star count,
// rather than a mix of the two.
const std::vector<SpritePtr>& CResult::Banners() const {
    const bool japanese = LocalizationManager::RunsIn(SystemLanguage::Japanese);
    return japanese && m_ResultUIListJapanese.size() == m_ResultUIList.size() ? m_ResultUIListJapanese : m_ResultUIList;
}

// ---- creation, enable, first frame ----------------------------------------------------------

void CResult::Awake() {
    GameObject* gm = GameObject::Find("GameManager");
    if (!gm) return;
    m_GameManager = gm->GetComponent<CGameManager>();
    if (!m_GameManager) return;
    // A copy taken once: OnEnable, Start and SceneToGame go by it, while Update reads the
    // manager's own status each frame.
    m_Result = m_GameManager->m_ResultStatus;
    m_MissionData = m_GameManager->GetStageMission();
    // StarNum reads the first entry of this list; without mission data the list is empty and the
    // screen counts 0 stars.
    m_MissionList = m_MissionData ? m_MissionData->m_Mission : std::vector<CMission::MissionData>{};
    for (auto& star : m_StarUIList)
        if (star) star->SetEnabled(false);
}

void CResult::OnEnable() {
    // Cleared whenever a result opens, even without a game manager, so that a continue has to be
    // earned again by a finished rewarded ad in OnAdsClose.
    if (CRespawn* respawn = CRespawn::Instance()) respawn->m_bRespawn = false;
    if (!m_GameManager) return;
    if (m_Result == CGameManager::EnResult::Failed) {
        if (m_ResultImage)
            if (auto* rt = m_ResultImage->gameObject().GetComponent<RectTransform>()) {
                // The goal is fixed before the tween starts, because the tween moves the same
                // anchoredPosition: from y = 100 with the default of 60 it ends at 40.
                const Vec2 to = rt->anchoredPosition - Vec2(0.0f, m_TextMoveValue);
                Tweens::To<Vec2>(*rt, [rt] { return rt->anchoredPosition; }, [rt](Vec2 v) { rt->anchoredPosition = v; }, to,
                                 m_TextScaleSpeed);
            }
        if (m_NextButton) {
            m_NextButton->interactable = false;
            m_NextButton->gameObject().SetActive(false);  // a failure has no next stage to offer, not even greyed
        }
        if (m_TapToNext) m_TapToNext->SetEnabled(false);
        if (m_TapToRetry) m_TapToRetry->SetEnabled(true);
        // The flag tells the direction of the fade now starting. It goes down to 0.5, so
        // TapToRetryAlphaEnd will choose 1.0 as the next goal.
        m_TapToRetryAlphaDown = true;
        m_TapToRetryAlpha = 0.5f;
        FadeTapToRetry();
        const int jumps = m_GameManager->m_Player ? m_GameManager->m_Player->m_OperationCount : 0;
        if (m_ContinueBtnObj) {
            // The continue is offered from two operations upwards; a missing player counts as 0.
            // The next line withdraws it when Ads has no rewarded ad to show.
            m_ContinueBtnObj->SetActive(jumps >= 2);
            if (Ads* ads = Ads::Instance(); ads && !ads->IsShowRewardAd()) m_ContinueBtnObj->SetActive(false);
        }
    } else if (m_Result == CGameManager::EnResult::Success) {
        ScaleBanner(m_TextScaleMax, &CResult::TextBigScaleEnd);
        m_TextRotVec = 1;
        SwingBanner();
        if (m_NextButton) {
            m_NextButton->interactable = true;
            m_NextButton->gameObject().SetActive(true);
        }
        ScaleNextButton(m_NBtnScaleMax, m_NBtnScaleSpeed, &CResult::NextBtnBigScaleEnd);
        if (m_TapToNext) m_TapToNext->SetEnabled(true);
        if (m_TapToRetry) m_TapToRetry->SetEnabled(false);
        if (m_ContinueBtnObj) m_ContinueBtnObj->SetActive(false);
    }
}

void CResult::Start() {
    m_ShowAd = false;
    if (GameObject* gp = GameObject::Find("GameParameter")) {
        m_Parameter = gp->GetComponent<CParameter>();
        // Needs m_Parameter from the line above, since RecordStars does nothing without it.
        RecordStars();
        const int s = StarNum();
        if (m_Result != CGameManager::EnResult::Success) {
            SoundManager::PlaySingleSt(m_FailedAudio);
            // A failure asks for its interstitial on arrival; a success asks on leaving, in
            // SceneToGame.
            if (Ads* ads = Ads::Instance()) ShowInterstitial(*ads);
        } else {
            if (Analytics* analytics = Analytics::Current()) {
                const CParameter* catalogue = m_GameManager ? m_GameManager->m_Parameter.Get() : nullptr;
                const int jumps = m_GameManager && m_GameManager->m_Player ? m_GameManager->m_Player->m_OperationCount : 0;
                // Stages are counted from 0 in the catalogue and from 1 in the event: m_StageNo 4
                // is logged as 5, and 0 stands for no catalogue.
                analytics->LogEvent("level_complete", {{"stage_no", static_cast<int64_t>(catalogue ? catalogue->m_StageNo + 1 : 0)},
                                                       {"star_num", static_cast<int64_t>(s)},
                                                       {"ope_count", static_cast<int64_t>(jumps)}});
            }
            if (m_Parameter) m_Parameter->EnableNextStageSelect();
            SoundManager::PlaySingleSt(s == 3 ? m_GoalAudio_Ex : m_GoalAudio);
        }
    }
    // -1 means that no finger is being followed; Update takes up a new press only while the index
    // is negative.
    m_TouchIdx = -1;
}

// Improved stars go to the catalogue and, for a stage inside the save record, to the save file.
void CResult::RecordStars() {
    if (!m_Parameter) return;
    const int s = StarNum();
    const int best = m_Parameter->GetStarNum();
    if (best >= s) return;
    CSaveData* save = CSaveData::Instance();
    if (save && save->m_SaveData && m_Parameter->m_StageNo < save->m_SaveData->m_StageNum) {
        CustomSaveData& record = *save->m_SaveData;
        // Only the gain is added, so replaying a stage never counts its stars twice: a best of 1
        // improved to 3 adds 2 to the total.
        record.m_HaveStar += s - best;
        // The per-stage list can be shorter than m_StageNum suggests, so its own size guards the
        // write.
        if (m_Parameter->m_StageNo < static_cast<int>(record.m_StageStarNum.size()))
            record.m_StageStarNum[m_Parameter->m_StageNo] = s;
        save->Save();
    }
    m_Parameter->SetStarNum(s);
}

// ---- every frame ----------------------------------------------------------------------------

void CResult::Update() {
    // A tap is a press and a release of the same finger, both off the UI. A finger already down
    // when the screen opened has no Began here, so lifting it does not leave the screen.
    bool tapped = false;
    if (m_Parameter && Input::touchCount() > 0) {
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            // Touches on the UI are left to the buttons; otherwise pressing the continue button
            // could also count as a tap to retry.
            if (UiLayout::IsPointerOverUi(t.fingerId)) continue;
            if (t.phase == TouchPhase::Ended && t.fingerId == m_TouchIdx && m_bPushTouch) {
                tapped = true;
            } else if (t.phase == TouchPhase::Began && m_TouchIdx < 0) {
                m_TouchIdx = t.fingerId;
                m_bPushTouch = true;
            }
        }
    }
    // While the rewarded ad is up the star timer stands still, and a tap completed in that frame
    // is dropped.
    if (m_GameManager && !m_ShowAd) {
        const int s = StarNum();
        if (m_GameManager->m_ResultStatus == CGameManager::EnResult::Failed) {
            if (m_ResultImage && !Banners().empty()) m_ResultImage->sprite = Banners()[0];
            if (tapped) SceneToGame();
        } else if (m_GameManager->m_ResultStatus == CGameManager::EnResult::Success) {
            // The star count is the index into the banners; a count outside the list leaves the
            // present sprite.
            if (m_ResultImage && s >= 0 && s < static_cast<int>(Banners().size())) m_ResultImage->sprite = Banners()[s];
            // One star per elapsed interval: with 0.4 s and three stars they appear after roughly
            // 0.4, 0.8 and 1.2 s. The timer restarts from zero instead of keeping the excess, so a
            // long frame still brings only one star.
            if (m_StarIdx < s) {
                m_NowStarTime += Time::deltaTime();
                if (m_NowStarTime > m_IntervalStar) {
                    m_NowStarTime = 0.0f;
                    ShowStar();
                }
            }
            if (tapped) {
                // Both steps come before the scene load. A tap after a failure skips them and
                // loads the scene with the stage unchanged.
                if (m_Parameter) m_Parameter->NextState();
                if (CRespawn* respawn = CRespawn::Instance()) respawn->ResetData();
                SceneToGame();
            }
        }
    }
    // The swing's tween changes only the number m_TextRotAngle; this line is what turns the
    // banner.
    if (m_ResultImage) m_ResultImage->transform().SetLocalEulerAngles({0.0f, 0.0f, m_TextRotAngle});
}

// Pops one star in, shrinking it from scale 4 to 3 in 0.2 s, and then starts its effect. The index
// moves on even when the entry is empty or beyond the list, otherwise Update would try the same
// star again after every interval. The effect keeps an index of its own, as m_StarIdx has already
// advanced when the tween completes.
void CResult::ShowStar() {
    if (m_StarIdx < static_cast<int>(m_StarUIList.size()))
        if (Image* star = m_StarUIList[m_StarIdx].Get()) {
            star->SetEnabled(true);
            Transform* t = &star->transform();
            t->SetLocalScale(Vec3(4.0f));
            Tweens::To<Vec3>(*star, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, Vec3(3.0f), 0.2f)
                .OnComplete(Step(&CResult::CreateGetStarEffect));
        }
    ++m_StarIdx;
}

// ---- leaving --------------------------------------------------------------------------------

// Asks for an interstitial that reports its end here; while one is up the game waits in Ads, silent.
bool CResult::ShowInterstitial(Ads& ads) {
    // The callback holds a Ref and tests it because the ad can outlast this screen: SceneToGame
    // loads the next scene straight after asking. It is set before ShowAd, so that it is in place
    // however soon the ad closes.
    Ref<CResult> self(this);
    ads.userCallBack_InterstitialAdsClose = [self](Ads::EnShowResult r) {
        if (self) self->OnInterstitialAdsClose(r);
    };
    if (!ads.ShowAd()) return false;
    SetStatusAds();
    SetMusicAroundAds(false);
    return true;
}

void CResult::SceneToGame() {
    Ads* ads = Ads::Instance();
    // The order of the conditions matters: ShowInterstitial comes last, so an ad is requested only
    // after a success without a rewarded ad. The review box is the alternative, tried only when no
    // interstitial came up.
    if (ads && !m_RewardAdShow && m_Result == CGameManager::EnResult::Success && !ShowInterstitial(*ads))
        if (Review* review = Review::Instange()) review->ShowReviewBox();
    SoundManager::PlaySingleSt(m_NextStageTapAudio);
    // The next stage, a retry and a continue all load this same scene; what tells them apart is
    // the state set beforehand, such as NextState or m_bRespawn.
    Engine::Current().LoadScene("B_Game");
}

void CResult::ClickContinue() {
    Ads* ads = Ads::Instance();
    // OnEnable checked this when it showed the button, but the answer can have changed by the time
    // of the click.
    if (!ads || !ads->IsShowRewardAd()) return;
    Ref<CResult> self(this);
    ads->userCallBack_RewardAdClose = [self](Ads::EnShowResult r) {
        if (self) self->OnAdsClose(r);
    };
    if (!ads->ShowAd_Reward()) return;
    // Set only once the ad is really up. Setting it before a refused request would leave Update
    // ignoring taps, with no close callback to clear it.
    m_ShowAd = true;
    m_RewardAdShow = true;
    SetMusicAroundAds(false);
}

void CResult::OnAdsClose(Ads::EnShowResult result) {
    Debug::Log("Ads:" + EnumNames<Ads::EnShowResult>::Get()[static_cast<int>(result)]);
    // The sound comes back whatever the result, as ClickContinue had it silenced for the ad.
    SetMusicAroundAds(true);
    if (result == Ads::EnShowResult::Finished) {
        // Only a finished ad earns the continue, and the flag must be set before the load.
        // m_ShowAd stays true here, so no tap can start a second departure while the scene
        // changes.
        if (CRespawn* respawn = CRespawn::Instance()) respawn->m_bRespawn = true;
        Engine::Current().LoadScene("B_Game");
    } else {
        // The ad was not finished: the screen carries on and a tap can retry again.
        m_ShowAd = false;
    }
}

void CResult::OnInterstitialAdsClose(Ads::EnShowResult result) {
    Debug::Log("Ads:" + EnumNames<Ads::EnShowResult>::Get()[static_cast<int>(result)]);
}

void CResult::SetStatusAds() {
    if (m_GameManager) m_GameManager->m_Status = CGameManager::EnStatus::Ads;
}

// ---- animation chains -----------------------------------------------------------------------

std::function<void()> CResult::Step(void (CResult::*step)()) {
    // Wraps a member function as a tween callback. The Ref is tested when the tween completes, so
    // once the screen is gone the call does nothing, no further tween is started and the endless
    // loops come to a stop.
    Ref<CResult> self(this);
    return [self, step] {
        if (self) (self.Get()->*step)();
    };
}

void CResult::ScaleBanner(float to, void (CResult::*then)()) {
    if (!m_ResultImage) return;
    Transform* t = &m_ResultImage->transform();
    Tweens::To<Vec3>(*m_ResultImage, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, Vec3(to, to, 1.0f),
                     m_TextScaleSpeed)
        .OnComplete(Step(then));
}

// These two steps call each other for as long as the screen lives: with the defaults the banner
// goes to 1.1, to 0.95 and back to 1.1, half a second each way.
void CResult::TextBigScaleEnd() { ScaleBanner(m_TextScaleMin, &CResult::TextSmallScaleEnd); }
void CResult::TextSmallScaleEnd() { ScaleBanner(m_TextScaleMax, &CResult::TextBigScaleEnd); }

// The goal is worked out before the sign flips, so each completion swings to the other side. With
// the defaults the first swing goes from 0 to 4 degrees, the next from 4 to -4, each in 1 s.
void CResult::SwingBanner() {
    Tweens::To<float>(*this, [this] { return m_TextRotAngle; }, [this](float a) { m_TextRotAngle = a; },
                      m_TextRotAngleMax * static_cast<float>(m_TextRotVec), 2.0f * m_TextScaleSpeed)
        .OnComplete(Step(&CResult::TextRotateEnd));
    m_TextRotVec = -m_TextRotVec;
}

void CResult::TextRotateEnd() { SwingBanner(); }

void CResult::ScaleNextButton(float to, float seconds, void (CResult::*then)()) {
    if (!m_NextButton) return;
    Transform* t = &m_NextButton->transform();
    Tweens::To<Vec3>(*m_NextButton, [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, Vec3(to), seconds)
        .OnComplete(Step(then));
}

void CResult::NextBtnBigScaleEnd() { ScaleNextButton(m_NBtnScaleMin, m_NBtnScaleSpeed, &CResult::NextBtnSmallScaleEnd); }

// Counts finished pulses. After the first the button grows again; after the second it is tweened
// to the minimum it already has, which shows no movement and serves as a pause of m_NBtnInterval.
// With the defaults that makes two pulses of 0.5 s and a rest of 0.6 s, a cycle of 1.6 s.
void CResult::NextBtnSmallScaleEnd() {
    ++m_NBtnScaleCnt;
    if (m_NBtnScaleCnt > 1)
        ScaleNextButton(m_NBtnScaleMin, m_NBtnInterval, &CResult::NextBtnIntervalEnd);
    else
        ScaleNextButton(m_NBtnScaleMax, m_NBtnScaleSpeed, &CResult::NextBtnBigScaleEnd);
}

void CResult::NextBtnIntervalEnd() {
    // Without this reset the count would stay above 1 and the button would rest after every single
    // pulse.
    m_NBtnScaleCnt = 0;
    ScaleNextButton(m_NBtnScaleMax, m_NBtnScaleSpeed, &CResult::NextBtnBigScaleEnd);
}

void CResult::FadeTapToRetry() {
    if (m_TapToRetry) FadeAlpha(*m_TapToRetry, m_TapToRetryAlpha, m_TapToRetrySpeed).OnComplete(Step(&CResult::TapToRetryAlphaEnd));
}

void CResult::TapToRetryAlphaEnd() {
    // The flag still describes the fade that just ended. After a fade down to 0.5 the next goal is
    // 1.0 and the flag turns false; after that one the goal is 0.5 again.
    const bool down = m_TapToRetryAlphaDown;
    m_TapToRetryAlphaDown = !down;
    m_TapToRetryAlpha = down ? 1.0f : 0.5f;
    FadeTapToRetry();
}

void CResult::CreateGetStarEffect() {
    if (m_StarEffectIdx >= static_cast<int>(m_StarUIList.size())) return;
    Image* star = m_StarUIList[m_StarEffectIdx].Get();
    Camera* cam = Camera::main();
    ScreenRect rect;
    Vec2 at;
    // Advanced before the checks below, so a star whose effect cannot be placed does not hold up
    // the effects of the stars after it.
    ++m_StarEffectIdx;
    if (!star || !cam || !m_GetStarEffect || !UiLayout::PivotOf(star->gameObject(), at) || !UiLayout::RectOf(star->gameObject(), rect))
        return;
    // The effect sits off the star's pivot by a fifth of its height: for a star 100 high with its
    // pivot at y = 300, that is y = 320. The third value is the distance in z from the camera to
    // this screen, which ScreenToWorldPoint takes as the depth.
    const Vec3 screen(at.x, at.y + 0.2f * (rect.max.y - rect.min.y), transform().position().z - cam->transform().position().z);
    GameObject* effect = SceneLoader::Instantiate(*m_GetStarEffect);
    effect->transform().SetPosition(cam->ScreenToWorldPoint(screen));
    effect->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
}
