// Where the local ad networks put their ads: a full-screen interstitial, a rewarded video and a banner.
#pragma once

#include <functional>

class AdScreen {
public:
    virtual ~AdScreen() = default;
    // A full-screen ad the player closes once its countdown has run; `closed` follows the close.
    virtual void ShowInterstitial(std::function<void()> closed) = 0;
    // A video the player watches: `rewarded` when it has played to its end, then `closed(watched)`;
    // closing it early gives `closed(false)` alone.
    virtual void ShowRewarded(std::function<void()> rewarded, std::function<void(bool watched)> closed) = 0;
    // A strip across the top or the bottom of the screen, `heightPixels` high.
    virtual void ShowBanner(bool top, float heightPixels) = 0;
};
