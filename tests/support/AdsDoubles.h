// Test doubles of the ad manager and the review prompt: ads start and end on command.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/Ads.h"
#include "services/Review.h"

namespace test {

class ScriptedAds : public Ads {
public:
    bool interstitialStarts = false;  // ShowAd() starts one
    bool rewardReady = false;         // IsShowRewardAd()
    bool rewardStarts = true;         // ShowAd_Reward() starts one when ready
    int interstitialAsks = 0, rewardAsks = 0;

    bool ShowAd() override {
        ++interstitialAsks;
        if (interstitialStarts) m_NowPlayAd = true;
        return interstitialStarts;
    }
    bool ShowAd_Reward() override {
        ++rewardAsks;
        const bool starts = rewardReady && rewardStarts;
        if (starts) m_NowPlayAd = m_Reward = true;
        return starts;
    }
    bool IsShowRewardAd() override { return rewardReady; }
    // The ad on screen ends with `result`, told to the handler its caller installed.
    void End(EnShowResult result) {
        m_NowPlayAd = false;
        auto& handler = m_Reward ? userCallBack_RewardAdClose : userCallBack_InterstitialAdsClose;
        m_Reward = false;
        if (handler) handler(result);
    }

    // Puts a fresh scripted ad manager in place of the run's ad manager, on its object "Ads".
    static ScriptedAds* Replace() {
        Ads* old = Ads::Instance();
        engine::GameObject& go = old->gameObject();
        engine::Engine::Current().DestroyImmediate(old);
        return go.AddComponent<ScriptedAds>();
    }

private:
    bool m_Reward = false;
};

class CountingReview : public Review {
public:
    int shown = 0;
    bool ShowReviewBox() override {
        ++shown;
        return false;
    }

    // Puts a counting review prompt in place of the run's one, on an object of its own.
    static CountingReview* Replace() {
        if (Review* old = Review::Instange()) engine::Engine::Current().DestroyImmediate(&old->gameObject());
        return engine::Engine::Current().CreateGameObject("Review")->AddComponent<CountingReview>();
    }
};

}  // namespace test
