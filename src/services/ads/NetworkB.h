// NetworkB, the local stand-in of the second ad network: a banner view, interstitial objects and
// one shared rewarded-video object, each reporting through events.
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "services/ads/AdEvent.h"
#include "services/ads/AdNetworksConfig.h"
#include "services/ads/AdScreen.h"
#include "services/ads/AdSlot.h"

namespace networkb {

struct AdRequest {};
struct AdFailedToLoadEventArgs {
    std::string Message;
};
struct Reward {
    std::string Type;
    double Amount = 0.0;
};

// Banner sizes in density-independent units; the smart banner spans the screen's width.
struct AdSize {
    int width = 0, height = 0;
    bool fullWidth = false;
    static AdSize Banner() { return {320, 50}; }
    static AdSize SmartBanner() { return {0, 50, true}; }
};

// Banner position codes.
enum AdPosition : int32_t { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

class Kit;

class BannerView {
public:
    BannerView(Kit& kit, std::string unitId, AdSize size, int32_t position);
    void LoadAd(const AdRequest&);
    // The banner's height in screen pixels.
    float GetHeightInPixels() const;
    AdEvent<> OnAdLoaded;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;

private:
    friend class Kit;
    Kit& kit_;
    std::string unitId_;
    AdSize size_;
    int32_t position_;
    AdSlot slot_;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    InterstitialAd(Kit& kit, std::string unitId);
    void LoadAd(const AdRequest&);
    bool IsLoaded() const { return slot_.IsReady(); }
    void Show();
    void Destroy();
    AdEvent<> OnAdClosed;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;

private:
    friend class Kit;
    Kit& kit_;
    std::string unitId_;
    AdSlot slot_;
    bool destroyed_ = false;
};

class RewardBasedVideoAd {
public:
    explicit RewardBasedVideoAd(Kit& kit) : kit_(kit) {}
    void LoadAd(const AdRequest&, const std::string& unitId);
    bool IsLoaded() const { return slot_.IsReady(); }
    void Show();
    AdEvent<> OnAdClosed;
    AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
    AdEvent<const Reward&> OnAdRewarded;

private:
    friend class Kit;
    Kit& kit_;
    std::string unitId_;
    AdSlot slot_;
};

// The network itself: it runs the loads of every object it made and puts their ads on the screen.
class Kit {
public:
    // The published test identifiers, for test mode.
    static constexpr const char* kTestAppId = "ca-app-pub-3940256099942544~3347511713";
    static constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";

    void Initialize(const std::string& appId, const AdNetworksConfig& config, AdScreen* screen);
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, int32_t position);
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
    RewardBasedVideoAd& RewardBasedVideo() { return rewarded_; }
    // Runs the loads; called every frame.
    void Tick(float dt);

    const std::string& AppId() const { return appId_; }
    const AdNetworkBehaviour& Behaviour() const { return config_.networkB; }
    AdScreen* Screen() const { return screen_; }
    bool Enabled() const { return config_.enabled; }

private:
    AdNetworksConfig config_;
    AdScreen* screen_ = nullptr;
    std::mt19937 random_;
    std::string appId_;
    std::vector<std::shared_ptr<BannerView>> banners_;
    // An interstitial dropped by its owner still answers its load, as the real kit's do.
    std::vector<std::shared_ptr<InterstitialAd>> interstitials_;
    RewardBasedVideoAd rewarded_{*this};
};

}  // namespace networkb
