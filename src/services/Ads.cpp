// The ad manager: gates, rotation, the networks' ends of ads, retries and the banner.
#include "services/Ads.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/AdsSetupData.h"

using namespace engine;

namespace {
// Runs a banner and full-screen videos over three ad networks. Awake builds the overlay, starts
// the kits and requests the first videos; Start asks for the banner if it is switched on. A show
// request passes its checks, records the wanted kind in m_Reward and goes to AdExecute, which
// tries the networks in list order until one starts. The network's end event later clears
// m_NowPlayAd and reports through InvokeClose, which reads m_Reward again to pick the callback.
// While m_NowPlayAd is set new show requests are refused, so they cannot change the kind under a
// playing ad.
const networkb::AdRequest kEmptyRequest{};
}

// AdExecute indexes this table with the EnAdType value, so a row out of place would pair a type
// with another network's switch and show method.
const Ads::VideoNetwork Ads::kVideoNetworks[] = {
    {EnAdType::NetworkA, &Ads::m_UseNetworkA,
     [](const Ads& a, bool rewarded) { return a.m_NetworkAKit.IsReady(rewarded ? "rewardedVideo" : "interstitialVideo"); },
     &Ads::ShowRewardedAd, [](Ads& a, float dt) { a.m_NetworkAKit.Tick(dt); }},
    {EnAdType::NetworkB, &Ads::m_UseNetworkB,
     [](const Ads& a, bool rewarded) {
         // Either ad object may still be null when readiness is asked, as they are set only in
         // Awake; null counts as not ready.
         return rewarded ? a.m_RewardBasedVideo && a.m_RewardBasedVideo->IsLoaded() : a.m_Interstitial && a.m_Interstitial->IsLoaded();
     },
     &Ads::ShowNetworkBAds_Rewarded, [](Ads& a, float dt) { a.m_NetworkBKit.Tick(dt); }},
    // Its rewarded interstitial stands for both kinds.
    {EnAdType::NetworkC, &Ads::m_UseNetworkC, [](const Ads& a, bool) { return a.m_NetworkCKit.IsRewardedInterstitialReady(); },
     &Ads::ShowNetworkCAd, [](Ads& a, float dt) { a.m_NetworkCKit.Tick(dt); }},
};

// Lists the settings and the plain run-time values. The callbacks, ad objects, rotation list and
// table of retry delays are not listed and are set up in code.
void Ads::Fields(FieldList<Ads>& f) {
    f("m_BannerAd", &Ads::m_BannerAd);
    f("m_BannerAdType", &Ads::m_BannerAdType);
    f("m_BannerPosition", &Ads::m_BannerPosition);
    f("m_MovieAd", &Ads::m_MovieAd);
    f("m_Reward", &Ads::m_Reward);
    f("m_UseNetworkA", &Ads::m_UseNetworkA);
    f("m_UseNetworkB", &Ads::m_UseNetworkB);
    f("m_UseNetworkC", &Ads::m_UseNetworkC);
    f("m_UseInterstitialCounter", &Ads::m_UseInterstitialCounter);
    f("m_MovieAdCount", &Ads::m_MovieAdCount);
    f("m_UseInterstitialTimer", &Ads::m_UseInterstitialTimer);
    f("m_MovieAdTimeSec", &Ads::m_MovieAdTimeSec);
    f("m_AdTest", &Ads::m_AdTest);
    f("m_Counter", &Ads::m_Counter);
    f("m_TimerCount", &Ads::m_TimerCount);
    f("m_TimerStatus", &Ads::m_TimerStatus);
    f("m_NetworkAGameId", &Ads::m_NetworkAGameId);
    f("m_IsBanner", &Ads::m_IsBanner);
    f("m_fBannerHeight", &Ads::m_fBannerHeight);
    f("m_NetworkBAdFinish", &Ads::m_NetworkBAdFinish);
    f("m_AppId", &Ads::m_AppId);
    f("m_AdUnitId_Banner", &Ads::m_AdUnitId_Banner);
    f("m_AdUnitId_Interstitial", &Ads::m_AdUnitId_Interstitial);
    f("m_AdUnitId_Rewarded", &Ads::m_AdUnitId_Rewarded);
    f("m_NetworkCResult", &Ads::m_NetworkCResult);
    f("m_ReloadSecIdx", &Ads::m_ReloadSecIdx);
    f("m_FailedReloadSec", &Ads::m_FailedReloadSec);
    f("m_NowPlayAd", &Ads::m_NowPlayAd);
    f("m_RequestRoutine", &Ads::m_RequestRoutine);
}

Ads::Ads() {
    const AdsSetupData& setup = AdsSetupData::Get();
    m_AppId = setup.appId;
    m_AdUnitId_Banner = setup.adUnitId_Banner;
    m_AdUnitId_Interstitial = setup.adUnitId_Interstitial;
    m_AdUnitId_Rewarded = setup.adUnitId_Rewarded;
    // Waits between NetworkB load retries, from shortest to longest; m_ReloadSecIdx walks up this
    // table and stays on its last entry.
    m_ReloadSecArray = {5.0f, 10.0f, 15.0f, 30.0f, 60.0f, 120.0f};
}

// The overlay is created under this object's transform. The result is null when the template does
// not load or its root has no AdOverlay, and Awake hands that null on to the kits.
AdScreen* Ads::MakeScreen() {
    TemplatePtr overlay = Template::Load("templates/ads/AdOverlay");
    if (!overlay) return nullptr;
    GameObject* go = SceneLoader::Instantiate(*overlay, &transform());
    return go ? go->GetComponent<AdOverlay>() : nullptr;
}

void Ads::Awake() {
    SingletonComponent<Ads>::Awake();
    if (Instance() != this) return;  // a copy, already on its way out
    // The screen must exist before the kits are initialised, since each of them is given the
    // pointer.
    m_Screen = MakeScreen();
    const AdNetworksConfig& config = AdNetworksConfig::Current();
    m_TimerCount = 0.0f;
    m_TimerStatus = EnTimerStatus::NotReady;
    NetworkAInitialize();
    // The test ids replace the configured ones here, before the interstitial and rewarded requests
    // below and the banner request in Start read them.
    if (m_AdTest) {
        m_AppId = networkb::Kit::kTestAppId;
        m_AdUnitId_Banner = networkb::Kit::kTestBannerId;
        m_AdUnitId_Interstitial = networkb::Kit::kTestInterstitialId;
        m_AdUnitId_Rewarded = networkb::Kit::kTestRewardedId;
        m_NetworkBKit.Initialize(networkb::Kit::kTestAppId, config, m_Screen);
    } else {
        m_NetworkBKit.Initialize(m_AppId, config, m_Screen);
    }
    m_NetworkCKit.Initialize(config, m_Screen);
    m_NetworkCKit.SetEventReceiver("Ads", [this](const std::string& eventStr) { onNetworkCEventReceived(eventStr); });
    m_NetworkCKit.LoadRewardedInterstitial();
    // Must be set before RequestRewarded, which uses the pointer unchecked. The kit hands this
    // object out by reference, so it is not freed here.
    m_RewardBasedVideo = &m_NetworkBKit.RewardBasedVideo();
    RequestInterstitial();
    m_ReloadSecIdx = 0;
    m_FailedReloadSec = m_ReloadSecArray[0];
    RequestRewarded();
    // The rotation starts in table order: NetworkA, NetworkB, NetworkC.
    m_AdList.clear();
    for (const VideoNetwork& n : kVideoNetworks) m_AdList.push_back(n.type);
}

void Ads::Start() {
    if (m_BannerAd) RequestBanner();
}

void Ads::OnDestroy() {
    if (m_Interstitial) m_Interstitial->Destroy();
}

void Ads::Update() {
    const float dt = Time::deltaTime();
    // Time is counted only while the gate is shut. With m_MovieAdTimeSec at 60 the gate opens on
    // the first frame that takes the count past 60, and it then stays open until a show request
    // shuts it.
    if (m_UseInterstitialTimer && m_TimerStatus == EnTimerStatus::NotReady) {
        m_TimerCount += dt;
        if (m_TimerCount > static_cast<float>(m_MovieAdTimeSec)) {
            m_TimerCount = 0.0f;
            m_TimerStatus = EnTimerStatus::Ready;
        }
    }
    // Every kit is ticked, whatever its m_Use switch says.
    for (const VideoNetwork& n : kVideoNetworks) n.tick(*this, dt);
}

void Ads::NetworkAInitialize() {
    m_NetworkAGameId = AdsSetupData::Get().networkAGameId;
    m_NetworkAKit.Initialize(m_NetworkAGameId, m_AdTest, AdNetworksConfig::Current(), m_Screen);
    // NetworkA reports the end of an ad through this one callback, which is passed along with each
    // Show call.
    m_ShowAdCallbacks.resultCallback = [this](NetworkA::ShowResult r) { OnNetworkAAdClose(r); };
    m_ShowAdCallbacks.startCallback = nullptr;
}

// Banner.

void Ads::RequestBanner() {
    // Stays empty if the stored type matches no case; a default-made AdSize is then used.
    std::optional<networkb::AdSize> size;
    switch (m_BannerAdType) {
        case BannerAdType::Banner: size = networkb::AdSize::Banner(); break;
        case BannerAdType::SmartBanner: size = networkb::AdSize::SmartBanner(); break;
        case BannerAdType::LargeBanner: size = networkb::AdSize{320, 100}; break;
        case BannerAdType::MediumRectangle: size = networkb::AdSize{300, 250}; break;
        case BannerAdType::IABBanner: size = networkb::AdSize{468, 60}; break;
        case BannerAdType::Leaderboard: size = networkb::AdSize{728, 90}; break;
    }
    m_BannerView = m_NetworkBKit.CreateBannerView(m_AdUnitId_Banner, size.value_or(networkb::AdSize{}), m_BannerPosition);
    m_BannerView->OnAdLoaded += [this] { OnBannerOpen(); };
    // A failed NetworkB banner is replaced by NetworkC's, whose DISPLAYEDBANNER message then sets
    // m_IsBanner and the height in place of OnBannerOpen.
    m_BannerView->OnAdFailedToLoad += [this](const networkb::AdFailedToLoadEventArgs&) { OnBannerLoadFailed(); };
    m_BannerView->LoadAd(kEmptyRequest);
}

void Ads::OnBannerOpen() {
    m_IsBanner = true;
    m_fBannerHeight = m_BannerView->GetHeightInPixels();
}

void Ads::OnBannerLoadFailed() { NetworkCBannerShow(); }

void Ads::NetworkCBannerShow() {
    // Position 0 means top; any other value puts the banner at the bottom.
    m_NetworkCKit.ShowBanner(NetworkC::Horizontal::Center, m_BannerPosition == 0 ? NetworkC::Vertical::Top : NetworkC::Vertical::Bottom);
}

// Loads.

void Ads::RequestInterstitial() {
    // Each call makes a new ad object, so the handlers have to be attached each time. This differs
    // from the rewarded ad, whose single object is kept.
    m_Interstitial = m_NetworkBKit.CreateInterstitial(m_AdUnitId_Interstitial);
    m_Interstitial->LoadAd(kEmptyRequest);
    m_Interstitial->OnAdClosed += [this] { OnNetworkBAdClose(); };
    m_Interstitial->OnAdFailedToLoad += [this](const networkb::AdFailedToLoadEventArgs&) { OnNetworkBAdFailed(); };
}

// Called once, from Awake. Later loads go through ReloadRequestRewarded, because attaching the
// handlers to the same object again would make each event run them twice.
void Ads::RequestRewarded() {
    m_RewardBasedVideo->LoadAd(kEmptyRequest, m_AdUnitId_Rewarded);
    m_RewardBasedVideo->OnAdClosed += [this] { OnNetworkBAdClose(); };
    m_RewardBasedVideo->OnAdFailedToLoad += [this](const networkb::AdFailedToLoadEventArgs&) { OnNetworkBAdFailed(); };
    m_RewardBasedVideo->OnAdRewarded += [this](const networkb::Reward& r) { OnNetworkBAdRewarded(r); };
}

void Ads::ReloadRequestRewarded() { m_RewardBasedVideo->LoadAd(kEmptyRequest, m_AdUnitId_Rewarded); }

// Show requests.

bool Ads::ShowAd() {
    if (!m_MovieAd || m_NowPlayAd) return false;
    if (m_UseInterstitialCounter) {
        // With m_MovieAdCount at 3, the first and second requests only raise the counter and
        // return false; the third resets it to 0 and goes on. The reset comes before the timer
        // check, so a request stopped by the timer has still used up the count.
        if (++m_Counter < m_MovieAdCount) return false;
        m_Counter = 0;
    }
    if (m_UseInterstitialTimer) {
        if (m_TimerStatus == EnTimerStatus::NotReady) return false;
        m_TimerStatus = EnTimerStatus::NotReady;
    }
    // Set before AdExecute, since the show methods read it to choose the kind of ad.
    m_Reward = false;
    if (!AdExecute()) return false;
    return true;
}

// Skips both gates, but restarts them once a rewarded video has started, so that an interstitial
// does not follow closely. If no network can show one, the gates keep their state.
bool Ads::ShowAd_Reward() {
    if (!m_MovieAd || m_NowPlayAd) return false;
    m_Reward = true;
    if (!AdExecute()) return false;
    m_Counter = 0;
    m_TimerCount = 0.0f;
    m_TimerStatus = EnTimerStatus::NotReady;
    return true;
}

bool Ads::AbsoluteShowAd() {
    if (!m_MovieAd || m_NowPlayAd) return false;
    m_Reward = false;
    // Here the gates restart before the attempt, so they do so even when no network has an ad to
    // show.
    if (m_UseInterstitialCounter) m_Counter = 0;
    if (m_UseInterstitialTimer) {
        m_TimerCount = 0.0f;
        m_TimerStatus = EnTimerStatus::NotReady;
    }
    if (!AdExecute()) return false;
    return true;
}

bool Ads::AdExecute() {
    m_NowPlayAd = true;  // before the show: an ad closing inside its own show call ends it
    bool shown = false;
    // The first network that is switched on and manages to start an ad wins; the rest are not
    // asked.
    for (EnAdType type : m_AdList) {
        const VideoNetwork& n = kVideoNetworks[static_cast<size_t>(type)];
        if (this->*n.use && (this->*n.show)()) {
            shown = true;
            break;
        }
    }
    // The head of the list moves to the back after every attempt, whichever network showed the ad
    // and even if none did: A, B, C becomes B, C, A. Awake must have filled the list, as there has
    // to be a first element to move.
    m_AdList.splice(m_AdList.end(), m_AdList, m_AdList.begin());
    // Cleared only on failure. After a successful show the flag is left alone, because the ad may
    // already have closed and cleared it.
    if (!shown) m_NowPlayAd = false;
    return shown;
}

// Plays either kind in spite of its name: m_Reward picks the placement.
bool Ads::ShowRewardedAd() {
    const std::string placement = m_Reward ? "rewardedVideo" : "interstitialVideo";
    if (!m_NetworkAKit.IsReady(placement)) return false;
    // A ready placement may hold nothing showable; then no finish callback would ever come, so
    // the next network is tried instead of leaving the callers waiting.
    const std::optional<NetworkA::PlacementContent> content = m_NetworkAKit.GetPlacementContent(placement);
    if (!content) return false;
    m_NetworkAKit.Show(*content, m_ShowAdCallbacks);
    return true;
}

bool Ads::ShowNetworkBAds_Rewarded() {
    const bool loaded = m_Reward ? m_RewardBasedVideo && m_RewardBasedVideo->IsLoaded() : m_Interstitial && m_Interstitial->IsLoaded();
    if (!loaded) return false;
    // An ad that is ready to show means loading works again, so the retry delay goes back to its
    // shortest, 5 seconds.
    m_ReloadSecIdx = 0;
    m_FailedReloadSec = m_ReloadSecArray[0];
    // Cleared for each show, so that a reward earned in an earlier ad does not count for this one.
    m_NetworkBAdFinish = false;
    if (m_Reward) m_RewardBasedVideo->Show();
    else m_Interstitial->Show();
    return true;
}

bool Ads::ShowNetworkCAd() {
    if (!m_NetworkCKit.IsRewardedInterstitialReady()) return false;
    if (m_Reward) m_NetworkCKit.ShowRewardedInterstitial();
    else m_NetworkCKit.ShowInterstitial();
    return true;
}

// Looks only at readiness and the network's switch. ShowAd_Reward can still refuse after a true
// here, when m_MovieAd is off or another ad is playing.
bool Ads::IsShowRewardAd() {
    for (const VideoNetwork& n : kVideoNetworks)
        if (n.ready(*this, true) && this->*n.use) return true;
    return false;
}

bool Ads::IsShowInterstitialAd() {
    for (const VideoNetwork& n : kVideoNetworks)
        if (n.ready(*this, false)) return true;
    return false;
}

// Ends of ads.

void Ads::InvokeClose(EnShowResult result) {
    auto& callback = m_Reward ? userCallBack_RewardAdClose : userCallBack_InterstitialAdsClose;
    if (callback) callback(result);
}

void Ads::OnNetworkAAdClose(NetworkA::ShowResult result) {
    // Cleared before the callback runs, so that the callback may itself request another ad.
    m_NowPlayAd = false;
    InvokeClose(result == NetworkA::ShowResult::Finished  ? EnShowResult::Finished
                : result == NetworkA::ShowResult::Skipped ? EnShowResult::Skipped
                                                          : EnShowResult::Failed);
}

void Ads::OnNetworkBAdClose() {
    m_NowPlayAd = false;
    if (m_Reward) {
        ReloadRequestRewarded();
        // Finished depends on OnNetworkBAdRewarded having run since the show; a close without a
        // reward counts as skipped.
        InvokeClose(m_NetworkBAdFinish ? EnShowResult::Finished : EnShowResult::Skipped);
    } else {
        if (m_Interstitial) m_Interstitial->Destroy();
        RequestInterstitial();
        InvokeClose(EnShowResult::Finished);
    }
}

void Ads::OnNetworkBAdRewarded(const networkb::Reward&) { m_NetworkBAdFinish = true; }

void Ads::OnNetworkBAdFailed() {
    m_NowPlayAd = false;
    auto& callback = m_Reward ? userCallBack_RewardAdClose : userCallBack_InterstitialAdsClose;
    if (callback) {
        callback(EnShowResult::Failed);
        callback = nullptr;
    }
    Debug::Log("Ads: NetworkB load failed; retrying in " + std::to_string(static_cast<int>(m_FailedReloadSec)) + " s");
    // The running number gives each retry its own name, RequestNetworkBAdsLoad1, then
    // RequestNetworkBAdsLoad2.
    m_RequestRoutine = "RequestNetworkBAdsLoad" + std::to_string(++m_RoutineCount);
    Engine::Current().Routines().Start(*this, m_RequestRoutine, RequestNetworkBAdsLoad());
}

// Waits, moves the delay one step up for the next failure, then asks for the ad again. Repeated
// failures with no NetworkB show between them wait 5, 10, 15, 30, 60 and 120 seconds, then 120
// each time.
Routine Ads::RequestNetworkBAdsLoad() {
    for (;;) {
        co_await WaitForSeconds(m_FailedReloadSec);
        m_ReloadSecIdx = std::min(m_ReloadSecIdx + 1, static_cast<int32_t>(m_ReloadSecArray.size()) - 1);
        m_FailedReloadSec = m_ReloadSecArray[m_ReloadSecIdx];
        if (m_Reward) ReloadRequestRewarded();
        else RequestInterstitial();
        // Ends the routine after one pass; otherwise the loop would keep requesting. A further
        // failure starts a new routine.
        Engine::Current().Routines().Stop(*this, m_RequestRoutine);
    }
}

void Ads::onNetworkCEventReceived(const std::string& eventStr) {
    Debug::Log(eventStr);
    auto has = [&eventStr](const char* s) { return eventStr.find(s) != std::string::npos; };
    // Messages are matched by substring and the first match wins. Approval or refusal is only
    // stored here; it reaches the caller when HIDDEN arrives.
    if (has("REWARDAPPROVED")) {
        m_NetworkCResult = EnShowResult::Finished;
    } else if (has("USERDECLINED")) {
        m_NetworkCResult = EnShowResult::Skipped;
    } else if (has("LOADFAILED")) {
        m_NowPlayAd = false;
        m_NetworkCResult = EnShowResult::Failed;
        InvokeClose(EnShowResult::Failed);
    } else if (has("HIDDEN")) {
        m_NetworkCKit.LoadRewardedInterstitial();
        m_NowPlayAd = false;
        InvokeClose(m_NetworkCResult);
    } else if (has("DISPLAYEDBANNER")) {
        m_IsBanner = true;
        // Takes the banner as 150 pixels on a 1920-pixel-high screen and scales with height: 2400
        // pixels give 187.5.
        m_fBannerHeight = static_cast<float>(Screen::height()) / 1920.0f * 150.0f;
        Debug::Log("Ads: screen height " + std::to_string(Screen::height()));
    }
}
