// NetworkC, the local stand-in of the third ad network: a banner, an interstitial and a rewarded
// interstitial, reporting through text messages addressed to the receiver object by its name.
#pragma once

#include <deque>
#include <functional>
#include <random>
#include <string>

#include "services/ads/AdNetworksConfig.h"
#include "services/ads/AdScreen.h"
#include "services/ads/AdSlot.h"

class NetworkC {
public:
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Bottom };

    void Initialize(const AdNetworksConfig& config, AdScreen* screen);
    using EventHandler = std::function<void(const std::string& eventStr)>;
    // Messages are addressed to the object with this name: `onEvent` hears them while it exists.
    void SetEventReceiver(const std::string& objectName, EventHandler onEvent) {
        receiver_ = objectName;
        onEvent_ = std::move(onEvent);
    }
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
    EventHandler onEvent_;
    AdSlot rewarded_, interstitial_, banner_;
    Vertical bannerVertical_ = Vertical::Bottom;
    std::deque<std::string> outbox_;
};
