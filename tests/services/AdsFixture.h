// An ad manager over the three local networks, showing on a screen that the test ends by hand.
#pragma once

#include <functional>

#include "support/GameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "services/Ads.h"
#include "services/ads/AdNetworksConfig.h"

namespace test {

// Keeps the ad on screen until the test closes it.
class HeldAdScreen : public AdScreen {
public:
    int interstitials = 0, rewardeds = 0, banners = 0;
    bool bannerTop = false;
    float bannerHeight = 0.0f;
    bool closesWhileShown = false;  // the ad ends inside its own show call, as a zero-length one does

    void ShowInterstitial(std::function<void()> closed) override {
        ++interstitials;
        closed_ = std::move(closed);
        if (closesWhileShown) Close();
    }
    void ShowRewarded(std::function<void()> rewarded, std::function<void(bool)> closed) override {
        ++rewardeds;
        rewarded_ = std::move(rewarded);
        rewardedClosed_ = std::move(closed);
        if (closesWhileShown) Close();
    }
    void ShowBanner(bool top, float heightPixels) override {
        ++banners;
        bannerTop = top;
        bannerHeight = heightPixels;
    }
    bool Showing() const { return closed_ || rewardedClosed_; }
    // The player closes the ad; a rewarded video watched to its end grants its reward first.
    void Close(bool watched = true) {
        if (auto c = std::exchange(closed_, nullptr)) c();
        if (auto c = std::exchange(rewardedClosed_, nullptr)) {
            if (watched && rewarded_) rewarded_();
            c(watched);
        }
    }

private:
    std::function<void()> closed_, rewarded_;
    std::function<void(bool)> rewardedClosed_;
};

class HeldScreenAds : public Ads {
public:
    HeldAdScreen screen;
    NetworkA& KitA() { return m_NetworkAKit; }
    networkb::Kit& KitB() { return m_NetworkBKit; }
    NetworkC& KitC() { return m_NetworkCKit; }

protected:
    AdScreen* MakeScreen() override { return &screen; }
};

class AdsFixture : public GameFixture {
protected:
    ~AdsFixture() override {
        AdNetworksConfig::Reset();
        engine::Screen::SetSize(HeadlessGame::kScreenWidth, HeadlessGame::kScreenHeight);
    }
    // Networks that fill every load after 0.1 s.
    static AdNetworksConfig Filling() {
        AdNetworksConfig c;
        for (AdNetworkBehaviour* n : {&c.networkA, &c.networkB, &c.networkC}) *n = {1.0f, 0.1f, false, 0.0f};
        return c;
    }
    // The manager on "Ads" with every network on and no gates, its loads answered.
    HeldScreenAds* Make(const AdNetworksConfig& config = Filling()) {
        AdNetworksConfig::SetCurrent(config);
        HeldScreenAds* ads = eng.CreateGameObject("Ads")->AddComponent<HeldScreenAds>();
        ads->m_MovieAd = ads->m_UseNetworkA = ads->m_UseNetworkB = ads->m_UseNetworkC = true;
        Frames(12);
        return ads;
    }
};

}  // namespace test
