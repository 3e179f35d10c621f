// The ad manager on the persistent object "Ads": a banner at the top or bottom of the screen,
// interstitial videos at the breaks of play (gated by a request counter and a play-time timer),
// rewarded videos for the continue, from three networks tried in a rotating order.
#pragma once

#include <array>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "platform/core/Routine.h"
#include "platform/data/Fields.h"
#include "services/SingletonComponent.h"
#include "services/ads/AdScreen.h"
#include "services/ads/NetworkA.h"
#include "services/ads/NetworkB.h"
#include "services/ads/NetworkC.h"

class Ads : public SingletonComponent<Ads> {
public:
    enum class BannerAdType : int32_t { Banner = 0, SmartBanner = 1, LargeBanner = 2, MediumRectangle = 3, IABBanner = 4, Leaderboard = 5 };
    enum class EnTimerStatus : int32_t { Ready = 0, NotReady = 1 };
    enum class EnShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };
    enum class EnAdType : int32_t { NetworkA = 0, NetworkB = 1, NetworkC = 2 };

    // Settings (scene data).
    bool m_BannerAd = false;
    BannerAdType m_BannerAdType = BannerAdType::Banner;
    int32_t m_BannerPosition = 0;  // NetworkB's code: 0 top of the screen, 1 bottom
    bool m_MovieAd = false;
    bool m_Reward = false;  // state: the latest show request was for a rewarded video
    bool m_UseNetworkA = false;
    bool m_UseNetworkB = false;
    bool m_UseNetworkC = false;
    bool m_UseInterstitialCounter = false;
    int32_t m_MovieAdCount = 0;
    bool m_UseInterstitialTimer = false;
    int32_t m_MovieAdTimeSec = 0;  // seconds
    bool m_AdTest = false;

    // Run-time state.
    int32_t m_Counter = 0;
    float m_TimerCount = 0.0f;  // seconds
    EnTimerStatus m_TimerStatus = EnTimerStatus::NotReady;
    std::string m_NetworkAGameId;
    NetworkA::ShowOptions m_ShowAdCallbacks;
    std::shared_ptr<networkb::BannerView> m_BannerView;
    bool m_IsBanner = false;       // a banner is displayed
    float m_fBannerHeight = 0.0f;  // pixels
    std::shared_ptr<networkb::InterstitialAd> m_Interstitial;
    networkb::RewardBasedVideoAd* m_RewardBasedVideo = nullptr;
    bool m_NetworkBAdFinish = false;
    std::string m_AppId, m_AdUnitId_Banner, m_AdUnitId_Interstitial, m_AdUnitId_Rewarded;
    std::function<void(EnShowResult)> userCallBack_InterstitialAdsClose;
    std::function<void(EnShowResult)> userCallBack_RewardAdClose;
    EnShowResult m_NetworkCResult = EnShowResult::Failed;
    std::array<float, 6> m_ReloadSecArray{};  // seconds
    int32_t m_ReloadSecIdx = 0;
    float m_FailedReloadSec = 0.0f;  // seconds
    bool m_NowPlayAd = false;        // a video ad is on screen
    std::list<EnAdType> m_AdList;
    std::string m_RequestRoutine;    // name of the latest retry routine

    Ads();

    // An interstitial through both gates; true when one has started.
    virtual bool ShowAd();
    // A rewarded video; true when one has started.
    virtual bool ShowAd_Reward();
    // An interstitial whatever the gates say, restarting them.
    bool AbsoluteShowAd();
    // Some enabled network has a rewarded ad ready.
    virtual bool IsShowRewardAd();
    // Some network has an interstitial-capable ad ready.
    bool IsShowInterstitialAd();
    bool IsShowAd() const { return m_NowPlayAd; }
    bool IsBanner() const { return m_IsBanner; }
    float GetBannerHeight() const { return m_fBannerHeight; }
    int GetBannerPosition() const { return m_BannerPosition; }
    // NetworkC's messages, heard through the handler the manager gives it.
    void onNetworkCEventReceived(const std::string& eventStr);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Fields(engine::FieldList<Ads>& f);

protected:
    // Where the networks show their ads: the overlay the manager carries.
    virtual AdScreen* MakeScreen();

    NetworkA m_NetworkAKit;
    networkb::Kit m_NetworkBKit;
    NetworkC m_NetworkCKit;

private:
    // A video network of the rotation, in rotation order (its row's index is its EnAdType): its
    // switch, whether it holds an ad of a kind, its show of the kind m_Reward asks for, and its
    // loads, run every frame. A further network is a kit of its own and a row here.
    struct VideoNetwork {
        EnAdType type;
        bool Ads::*use;
        bool (*ready)(const Ads& ads, bool rewarded);
        bool (Ads::*show)();
        void (*tick)(Ads& ads, float dt);
    };
    static const VideoNetwork kVideoNetworks[];

    void NetworkAInitialize();
    void RequestBanner();
    void OnBannerOpen();
    void OnBannerLoadFailed();
    void NetworkCBannerShow();
    void RequestInterstitial();
    void RequestRewarded();
    void ReloadRequestRewarded();
    bool AdExecute();
    bool ShowRewardedAd();
    bool ShowNetworkBAds_Rewarded();
    bool ShowNetworkCAd();
    void OnNetworkAAdClose(NetworkA::ShowResult result);
    void OnNetworkBAdClose();
    void OnNetworkBAdRewarded(const networkb::Reward& reward);
    void OnNetworkBAdFailed();
    void InvokeClose(EnShowResult result);
    engine::Routine RequestNetworkBAdsLoad();

    AdScreen* m_Screen = nullptr;
    int m_RoutineCount = 0;
};

ENGINE_ENUM_NAMES(Ads::EnShowResult, "Failed", "Skipped", "Finished")
ENGINE_ENUM_NAMES(Ads::BannerAdType, "Banner", "SmartBanner", "LargeBanner", "MediumRectangle", "IABBanner", "Leaderboard")
ENGINE_ENUM_NAMES(Ads::EnTimerStatus, "Ready", "NotReady")
ENGINE_ENUM_NAMES(Ads::EnAdType, "NetworkA", "NetworkB", "NetworkC")
