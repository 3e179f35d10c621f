// The ad manager on the object "Ads": whether a full-screen ad is on screen and who hears when it closes.
// No ad network is wired in yet: nothing is ever shown.
#pragma once

#include <functional>

#include "game_flow/SingletonComponent.h"
#include "platform/data/FieldList.h"

class Ads : public SingletonComponent<Ads> {
public:
    enum class EnShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

    bool m_NowPlayAd = false;  // a full-screen ad is on screen
    std::function<void(EnShowResult)> userCallBack_InterstitialAdsClose;

    // Shows an interstitial when its schedule allows; true when one is on screen now.
    bool ShowAd() { return m_NowPlayAd; }

    static void Fields(engine::FieldList<Ads>& f) { f("m_NowPlayAd", &Ads::m_NowPlayAd); }
};

ENGINE_ENUM_NAMES(Ads::EnShowResult, "Failed", "Skipped", "Finished")
