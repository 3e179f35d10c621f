// NetworkC, the local stand-in of the third ad network: a banner, an interstitial and a rewarded
// interstitial, reporting through text messages delivered to the receiver object by its name.
#pragma once

#include <deque>
#include <random>
#include <string>

#include "services/ads/AdNetworksConfig.h"
#include "services/ads/AdScreen.h"
#include "services/ads/AdSlot.h"

// What the receiver object carries to hear NetworkC's messages.
class NetworkCEventReceiver {
public:
    virtual ~NetworkCEventReceiver() = default;
    virtual void onNetworkCEventReceived(const std::string& eventStr) = 0;
};

class NetworkC {
public:
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Bottom };

    void Initialize(const AdNetworksConfig& config, AdScreen* screen);
    // Messages go to a component of the object with this name that is a NetworkCEventReceiver.
    void SetEventReceiver(const std::string& objectName) { receiver_ = objectName; }
    void LoadRewardedInterstitial();
    bool IsRewardedInterstitialReady() const { return rewarded_.IsReady(); }
    void ShowRewardedInterstitial();
    void ShowInterstitial();
    void ShowBanner(Horizontal horizontal, Vertical vertical);
    // Runs the loads and delivers the waiting messages; called every frame.
    void Tick(float dt);

private:
    void Send(const std::string& message) { outbox_.push_back(message); }
    void Deliver(const std::string& message) const;

    AdNetworksConfig config_;
    AdScreen* screen_ = nullptr;
    std::mt19937 random_;
    bool initialized_ = false;
    std::string receiver_;
    AdSlot rewarded_, interstitial_, banner_;
    Vertical bannerVertical_ = Vertical::Bottom;
    std::deque<std::string> outbox_;
};
