// The second local ad network.
#include "services/ads/NetworkB.h"

#include <algorithm>

#include "platform/core/Screen.h"

namespace networkb {
namespace {
// Simulates an ad network whose objects each own a load slot, while the kit owns the timing, the
// random source and the link to the screen. LoadAd only starts a slot; the answer comes from a
// later Kit::Tick, which raises the failure events and puts a loaded banner on the screen. Show
// empties a ready slot and passes callbacks to the screen that raise the closing and reward
// events.
const AdFailedToLoadEventArgs kNoFill{"No fill."};
// Pixels per density-independent unit: a phone screen is 360 units wide.
float Density() { return static_cast<float>(engine::Screen::width()) / 360.0f; }
}  // namespace

BannerView::BannerView(Kit& kit, std::string unitId, AdSize size, int32_t position)
    : kit_(kit), unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
    // While the kit is disabled the request is dropped without an event.
    if (kit_.Enabled()) slot_.Load(kit_.Behaviour());
}

// On a screen 1080 pixels wide the density is 3, so a banner of height 50 takes 150 pixels.
float BannerView::GetHeightInPixels() const { return static_cast<float>(size_.height) * Density(); }

InterstitialAd::InterstitialAd(Kit& kit, std::string unitId) : kit_(kit), unitId_(std::move(unitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (kit_.Enabled() && !destroyed_) slot_.Load(kit_.Behaviour());
}

void InterstitialAd::Show() {
    if (!slot_.IsReady() || !kit_.Screen()) return;
    slot_.Take();
    // The callback shares ownership, so the ad outlives its removal from the kit's list until it
    // has closed. This needs an object held by a shared_ptr, as CreateInterstitial makes it.
    kit_.Screen()->ShowInterstitial([self = shared_from_this()] { self->OnAdClosed.Raise(); });
}

void InterstitialAd::Destroy() {
    destroyed_ = true;
    slot_.Take();
}

// There is one rewarded object for all units, so each call replaces the unit id of the last.
void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& unitId) {
    unitId_ = unitId;
    if (kit_.Enabled()) slot_.Load(kit_.Behaviour());
}

void RewardBasedVideoAd::Show() {
    if (!slot_.IsReady() || !kit_.Screen()) return;
    slot_.Take();
    // A plain this is enough here because the object is a member of the kit, which must outlive
    // the ad on screen. Closing is raised whether or not the video was watched.
    kit_.Screen()->ShowRewarded([this] { OnAdRewarded.Raise(Reward{"coins", 1.0}); }, [this](bool) { OnAdClosed.Raise(); });
}

void Kit::Initialize(const std::string& appId, const AdNetworksConfig& config, AdScreen* screen) {
    appId_ = appId;
    config_ = config;
    screen_ = screen;
    random_.seed(config.seed * 3u + 1u);
}

std::shared_ptr<BannerView> Kit::CreateBannerView(const std::string& unitId, AdSize size, int32_t position) {
    banners_.push_back(std::make_shared<BannerView>(*this, unitId, size, position));
    return banners_.back();
}

std::shared_ptr<InterstitialAd> Kit::CreateInterstitial(const std::string& unitId) {
    interstitials_.push_back(std::make_shared<InterstitialAd>(*this, unitId));
    return interstitials_.back();
}

void Kit::Tick(float dt) {
    const AdNetworkBehaviour& b = config_.networkB;
    // Walks by index and copies the pointer, because an event handler may create another banner
    // and make the vector reallocate.
    for (size_t i = 0; i < banners_.size(); ++i) {
        const auto banner = banners_[i];
        const AdSlot::Answer a = banner->slot_.Advance(dt, b, random_);
        if (a == AdSlot::Answer::Loaded) {
            const int32_t p = banner->position_;
            // Codes 1, 4 and 5 go to the bottom; the others, Center included, go to the top.
            const bool bottom = p == AdPosition::Bottom || p == AdPosition::BottomLeft || p == AdPosition::BottomRight;
            if (screen_) screen_->ShowBanner(!bottom, banner->GetHeightInPixels());
            banner->OnAdLoaded.Raise();
        } else if (a == AdSlot::Answer::Failed) {
            banner->OnAdFailedToLoad.Raise(kNoFill);
        }
    }
    for (size_t i = 0; i < interstitials_.size(); ++i) {
        const auto ad = interstitials_[i];
        const AdSlot::Answer a = ad->slot_.Advance(dt, b, random_);
        if (a == AdSlot::Answer::Failed) ad->OnAdFailedToLoad.Raise(kNoFill);
    }
    // Kept while they can still answer or be shown; an owner holds the rest.
    std::erase_if(interstitials_, [](const auto& ad) { return ad->destroyed_ || (!ad->slot_.IsLoading() && ad.use_count() == 1); });
    // Only failure raises an event; a loaded video is noticed by asking IsLoaded.
    if (rewarded_.slot_.Advance(dt, b, random_) == AdSlot::Answer::Failed) rewarded_.OnAdFailedToLoad.Raise(kNoFill);
}

}  // namespace networkb
