// NetworkA, the local stand-in of the first ad network: video placements "rewardedVideo" and
// "interstitialVideo", each loaded again after it is shown, with one finish callback per show.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "services/ads/AdNetworksConfig.h"
#include "services/ads/AdScreen.h"
#include "services/ads/AdSlot.h"

class NetworkA {
public:
    enum class ShowResult { Failed, Skipped, Finished };
    struct ShowOptions {  // the callback pair
        std::function<void(ShowResult)> resultCallback;
        std::function<void(const std::string&)> startCallback;
    };
    struct PlacementContent {  // a showable ad of a placement
        std::string placementId;
    };

    void Initialize(const std::string& gameId, bool testMode, const AdNetworksConfig& config, AdScreen* screen);
    bool IsReady(const std::string& placementId) const;
    // The placement's ad when it holds a showable one. A placement can be ready and hold nothing
    // showable: it is then emptied and loaded again.
    std::optional<PlacementContent> GetPlacementContent(const std::string& placementId);
    void Show(const PlacementContent& content, const ShowOptions& options);
    // Runs the loads; called every frame.
    void Tick(float dt);

    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }

private:
    struct Placement {
        AdSlot slot;
        bool showable = false;
    };
    Placement* Find(const std::string& placementId);
    const Placement* Find(const std::string& placementId) const;

    AdNetworksConfig config_;
    AdScreen* screen_ = nullptr;
    std::mt19937 random_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    Placement rewarded_, interstitial_;
};
