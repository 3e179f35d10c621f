// The result screen laid over the game scene at the end of an attempt: success with its stars or
// failure with the continue offer; records improved stars, unlocks the next stage, and leaves for
// the next stage, a retry or a continue.
#pragma once

#include <vector>

#include "game_flow/CGameManager.h"
#include "game_flow/CMission.h"
#include "platform/app/SystemLanguage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class CParameter;
class Ads;

class CResult : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_ResultImage;  // the banner
    engine::Ref<CGameManager> m_GameManager;
    float m_TextScaleMax = 1.1f;
    float m_TextScaleMin = 0.95f;
    float m_TextScaleSpeed = 0.5f;    // seconds per half pulse; a swing takes twice as long
    float m_TextRotAngleMax = 4.0f;   // degrees
    float m_TextRotAngle = 0.0f;      // degrees, the banner's swing now
    int32_t m_TextRotVec = 1;         // sign of the next swing's target
    float m_TextMoveValue = 60.0f;    // layout units the banner slides down on failure
    engine::Ref<engine::Button> m_NextButton;
    float m_NBtnScaleMax = 1.1f;
    float m_NBtnScaleMin = 1.0f;
    float m_NBtnScaleSpeed = 0.25f;   // seconds per grow or shrink
    float m_NBtnInterval = 0.6f;      // seconds of rest after every second pulse
    int32_t m_NBtnScaleCnt = 0;
    engine::Ref<CMission> m_MissionData;
    CGameManager::EnResult m_Result = CGameManager::EnResult::Success;
    std::vector<CMission::MissionData> m_MissionList;
    std::vector<engine::Ref<engine::Image>> m_StarUIList;
    int32_t m_StarIdx = 0;
    float m_IntervalStar = 0.4f;      // seconds before each star
    int32_t m_StarEffectIdx = 0;
    float m_NowStarTime = 0.0f;
    engine::TemplatePtr m_GetStarEffect;
    // The banners of one language: 0 failure, 1..3 success with that many stars.
    struct BannerSet {
        engine::SystemLanguage language = engine::SystemLanguage::Unknown;
        std::vector<engine::SpritePtr> images;
        static void Fields(engine::FieldList<BannerSet>& f);
    };
    std::vector<BannerSet> m_ResultUILanguageList;  // the first set serves the languages without their own
    engine::Ref<CParameter> m_Parameter;
    engine::Ref<engine::Image> m_TapToNext;
    engine::Ref<engine::Image> m_TapToRetry;
    bool m_bPushTouch = false;
    int32_t m_TouchIdx = -1;
    engine::Ref<engine::GameObject> m_ContinueBtnObj;
    bool m_ShowAd = false;            // the continue's rewarded ad is on screen
    bool m_RewardAdShow = false;      // a rewarded ad was started from this screen
    float m_TapToRetryAlpha = 0.0f;
    bool m_TapToRetryAlphaDown = true;
    float m_TapToRetrySpeed = 0.5f;   // seconds per blink step
    engine::AudioClipPtr m_NextStageTapAudio;  // a tap leaves the screen
    engine::AudioClipPtr m_GoalAudio_Ex;       // success with three stars
    engine::AudioClipPtr m_GoalAudio;          // success with one or two stars
    engine::AudioClipPtr m_FailedAudio;

    void ClickContinue();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    static void Fields(engine::FieldList<CResult>& f);

private:
    int StarNum() const { return m_MissionList.empty() ? 0 : m_MissionList[0].StarNum; }
    // The banners in the run's language when it has a full set, else the first set.
    const std::vector<engine::SpritePtr>& Banners() const;
    void RecordStars();
    void SceneToGame();
    void OnAdsClose(Ads::EnShowResult result);
    void OnInterstitialAdsClose(Ads::EnShowResult result);
    void SetStatusAds();
    bool ShowInterstitial(Ads& ads);
    void ShowStar();
    void TextBigScaleEnd();
    void TextSmallScaleEnd();
    void TextRotateEnd();
    void NextBtnBigScaleEnd();
    void NextBtnSmallScaleEnd();
    void NextBtnIntervalEnd();
    void TapToRetryAlphaEnd();
    void CreateGetStarEffect();
    // Tweens in a chain: each step's completion calls a step of this screen, while it lives.
    void ScaleBanner(float to, void (CResult::*then)());
    void ScaleNextButton(float to, float seconds, void (CResult::*then)());
    void SwingBanner();
    void FadeTapToRetry();
    std::function<void()> Step(void (CResult::*step)());
};
