// The third local ad network.
#include "services/ads/NetworkC.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

// Runs three ad slots and reports what happens to them as queued text messages. The interstitial
// loads from the start and again after a failure or a close, while the other two load on request.
// Tick advances the loads first and then empties the queue, so the receiver hears a message from
// Tick, not from inside the call that caused it.
void NetworkC::Initialize(const AdNetworksConfig& config, AdScreen* screen) {
    config_ = config;
    screen_ = screen;
    random_.seed(config.seed * 3u + 2u);
    initialized_ = config.enabled;
    if (initialized_) interstitial_.Load(config_.networkC);
}

void NetworkC::LoadRewardedInterstitial() {
    if (initialized_) rewarded_.Load(config_.networkC);
}

void NetworkC::ShowRewardedInterstitial() {
    if (!rewarded_.IsReady() || !screen_) {
        Send("rewardedInterstitial:LOADFAILED");
        return;
    }
    rewarded_.Take();
    // A full view sends REWARDAPPROVED and then HIDDEN; an early close sends USERDECLINED and then
    // HIDDEN.
    screen_->ShowRewarded([this] { Send("rewardedInterstitial:REWARDAPPROVED"); },
                          [this](bool watched) {
                              if (!watched) Send("rewardedInterstitial:USERDECLINED");
                              Send("rewardedInterstitial:HIDDEN");
                          });
}

void NetworkC::ShowInterstitial() {
    if (!interstitial_.IsReady() || !screen_) {
        Send("interstitial:LOADFAILED");
        return;
    }
    interstitial_.Take();
    screen_->ShowInterstitial([this] {
        Send("interstitial:HIDDEN");
        interstitial_.Load(config_.networkC);
    });
}

void NetworkC::ShowBanner(Horizontal, Vertical vertical) {
    if (!initialized_) return;
    bannerVertical_ = vertical;
    banner_.Load(config_.networkC);
}

void NetworkC::Tick(float dt) {
    if (initialized_) {
        // The three slots draw from one generator in this order, so reordering them changes the
        // outcomes for a given seed.
        if (rewarded_.Advance(dt, config_.networkC, random_) == AdSlot::Answer::Failed) Send("rewardedInterstitial:LOADFAILED");
        if (interstitial_.Advance(dt, config_.networkC, random_) == AdSlot::Answer::Failed) interstitial_.Load(config_.networkC);
        const AdSlot::Answer banner = banner_.Advance(dt, config_.networkC, random_);
        if (banner == AdSlot::Answer::Failed) Send("banner:FAILEDTOLOAD");
        if (banner == AdSlot::Answer::Loaded) {
            // 150 units of a 1920-high layout: a screen 1280 pixels high gives 100.
            const float height = static_cast<float>(engine::Screen::height()) / 1920.0f * 150.0f;
            if (screen_) screen_->ShowBanner(bannerVertical_ == Vertical::Top, height);
            Send("banner:DISPLAYEDBANNER");
        }
    }
    // Runs even when the network is disabled, so a refused show is still reported. Popping before
    // delivery lets a handler queue another message, which goes out in this same loop.
    while (!outbox_.empty()) {
        const std::string message = outbox_.front();
        outbox_.pop_front();
        Deliver(message);
    }
}

void NetworkC::Deliver(const std::string& message) const {
    if (onEvent_ && engine::GameObject::Find(receiver_)) onEvent_(message);
}
