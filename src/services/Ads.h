// The ad manager on the object "Ads": interstitial and rewarded video ads, the banner's place and
// height, and who hears when an ad closes. No ad network is wired in yet: every request answers
// "no ad available", no banner shows, and nothing is ever on screen.
#pragma once

#include <functional>

#include "game_flow/SingletonComponent.h"
#include "platform/data/FieldList.h"

class Ads : public SingletonComponent<Ads> {
public:
    enum class EnShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

    int32_t m_BannerPosition = 0;  // setting: 0 top of the screen, 1 bottom
    bool m_IsBanner = false;       // a banner is displayed
    float m_fBannerHeight = 0.0f;  // pixels
    bool m_NowPlayAd = false;      // a video ad is on screen
    std::function<void(EnShowResult)> userCallBack_InterstitialAdsClose;
    std::function<void(EnShowResult)> userCallBack_RewardAdClose;

    // An interstitial when its schedule allows; true only when one has started now.
    virtual bool ShowAd() { return false; }
    // A rewarded video; true only when one has started now.
    virtual bool ShowAd_Reward() { return false; }
    // Some network has a rewarded video ready.
    virtual bool IsShowRewardAd() { return false; }
    bool IsShowAd() const { return m_NowPlayAd; }
    bool IsBanner() const { return m_IsBanner; }
    float GetBannerHeight() const { return m_fBannerHeight; }
    int GetBannerPosition() const { return m_BannerPosition; }

    static void Fields(engine::FieldList<Ads>& f) {
        f("m_BannerPosition", &Ads::m_BannerPosition)("m_IsBanner", &Ads::m_IsBanner)("m_fBannerHeight", &Ads::m_fBannerHeight)(
            "m_NowPlayAd", &Ads::m_NowPlayAd);
    }
};

ENGINE_ENUM_NAMES(Ads::EnShowResult, "Failed", "Skipped", "Finished")
