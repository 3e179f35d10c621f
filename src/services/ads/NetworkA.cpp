// The first local ad network.
#include "services/ads/NetworkA.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

// Keeps two video placements loaded and plays them on the screen it is given. Initialize starts
// both loads, Tick advances them and restarts a failed one, and Show empties the slot, which is
// loaded again once the screen reports the close. All draws come from one seeded generator, so
// their order decides the outcomes.
void NetworkA::Initialize(const std::string& gameId, bool testMode, const AdNetworksConfig& config, AdScreen* screen) {
    gameId_ = gameId;
    testMode_ = testMode;
    config_ = config;
    screen_ = screen;
    random_.seed(config.seed * 3u + 0u);
    initialized_ = config.enabled;
    if (!initialized_) return;
    rewarded_.slot.Load(config_.networkA);
    interstitial_.slot.Load(config_.networkA);
}

NetworkA::Placement* NetworkA::Find(const std::string& placementId) {
    return placementId == "rewardedVideo" ? &rewarded_ : placementId == "interstitialVideo" ? &interstitial_ : nullptr;
}
const NetworkA::Placement* NetworkA::Find(const std::string& placementId) const {
    return const_cast<NetworkA*>(this)->Find(placementId);
}

bool NetworkA::IsReady(const std::string& placementId) const {
    const Placement* p = Find(placementId);
    return p && p->slot.IsReady();
}

std::optional<NetworkA::PlacementContent> NetworkA::GetPlacementContent(const std::string& placementId) {
    Placement* p = Find(placementId);
    if (!p || !p->slot.IsReady()) return std::nullopt;
    // Load ignores a slot that holds an ad, so the unshowable one is taken out first; otherwise
    // the placement would stay stuck on it.
    if (!p->showable) {
        p->slot.Take();
        p->slot.Load(config_.networkA);
        return std::nullopt;
    }
    return PlacementContent{placementId};
}

void NetworkA::Show(const PlacementContent& content, const ShowOptions& options) {
    Placement* p = Find(content.placementId);
    // Holds its own copy of options, since the close can come after Show has returned. The reload
    // precedes the callback, so a callback that asks about the placement finds it loading.
    auto finish = [this, p, options](ShowResult r) {
        p->slot.Load(config_.networkA);
        if (options.resultCallback) options.resultCallback(r);
    };
    if (!p || !p->slot.IsReady() || !screen_) {
        if (options.resultCallback) options.resultCallback(ShowResult::Failed);
        return;
    }
    p->slot.Take();
    if (options.startCallback) options.startCallback(content.placementId);
    // The reward callback is left empty: watched alone chooses between Finished and Skipped.
    if (p == &rewarded_)
        screen_->ShowRewarded({}, [finish](bool watched) { finish(watched ? ShowResult::Finished : ShowResult::Skipped); });
    else
        screen_->ShowInterstitial([finish] { finish(ShowResult::Finished); });
}

void NetworkA::Tick(float dt) {
    if (!initialized_) return;
    for (Placement* p : {&rewarded_, &interstitial_}) {
        const AdSlot::Answer a = p->slot.Advance(dt, config_.networkA, random_);
        if (a == AdSlot::Answer::Loaded) {
            // With an unshowableRate of 0.25, a draw of 0.1 makes the ad unshowable and 0.6 makes
            // it showable.
            p->showable = engine::Random::Unit(static_cast<uint32_t>(random_())) >= config_.networkA.unshowableRate;
        } else if (a == AdSlot::Answer::Failed) {
            p->slot.Load(config_.networkA);  // the network keeps trying on its own
        }
    }
}
