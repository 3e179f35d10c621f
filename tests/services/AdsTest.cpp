// The ad manager over the local networks: gates, rotation, ends of ads, retries, the banner.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "services/AdsFixture.h"
#include "services/ads/AdsSetupData.h"

using namespace engine;
using test::AdsFixture;
using test::HeldScreenAds;
using R = Ads::EnShowResult;

namespace {
// The subclass only gives the tests their suite name. The fixture's destructor resets the shared
// network settings and the screen size after each test, so a test may change both without putting
// them back.
class AdsTest : public AdsFixture {};

// Make still turns on the manager's own m_Use switches, so with these settings a refused show
// comes from networks that have nothing to offer, not from the switches.
AdNetworksConfig Silent() {
    AdNetworksConfig c;
    c.enabled = false;
    return c;
}
}  // namespace

// The counter goes back to 0 when it reaches m_MovieAdCount, before any network is asked. A third
// request that finds no ad therefore costs the whole round: with no network the counter runs 1, 2,
// 0, 1, 2, 0 and none of the six requests shows.
TEST_F(AdsTest, TheCounterGateSpendsItselfBeforeTheAttempt) {
    struct Case {
        const char* name;
        bool networks;  // some network can show
        std::vector<bool> shown;
    };
    // The second case stops at three requests because its third one leaves an ad on screen, and
    // requests made while an ad plays are refused without being counted.
    for (const Case& c : {Case{"no network", false, {false, false, false, false, false, false}},
                          Case{"networks ready", true, {false, false, true}}}) {
        SCOPED_TRACE(c.name);
        HeldScreenAds* ads = Make(c.networks ? Filling() : Silent());
        ads->m_UseInterstitialCounter = true;
        ads->m_MovieAdCount = 3;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(ads->ShowAd(), c.shown[i]) << "request " << i + 1;
            // For a count of 3 the expected values are 1, 2 and 0: the reaching request itself
            // leaves 0 behind, not 3.
            EXPECT_EQ(ads->m_Counter, static_cast<int>((i + 1) % 3));
        }
        // Where an ad was shown it is still playing here, since HeldAdScreen ends it only when
        // Close is called.
        EXPECT_EQ(ads->m_NowPlayAd, c.networks);
        // Removing the object before the next case calls Make keeps one manager alive at a time.
        eng.DestroyImmediate(&ads->gameObject());
    }
}

// The counter and the timer are separate gates, and a show needs both at the same request. The
// counter is spent even when the timer refuses, but the timer is spent only by a show.
TEST_F(AdsTest, WithBothGatesOnlyAThirdRequestThatFindsTheTimerReadyShows) {
    HeldScreenAds* ads = Make();
    ads->m_UseInterstitialCounter = ads->m_UseInterstitialTimer = true;
    ads->m_MovieAdCount = 3;
    ads->m_MovieAdTimeSec = 2;
    // No frame passes in this loop, so the timer cannot advance. The counter goes through two full
    // rounds, 1, 2, 0, 1, 2, 0, and both times it reaches 3 the timer holds the ad back.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(ads->ShowAd());
    EXPECT_EQ(ads->m_Counter, 0);
    Frames(150);  // 2.5 s of play
    EXPECT_EQ(ads->m_TimerStatus, Ads::EnTimerStatus::Ready);
    // These two requests move the counter to 1 and 2. They must leave the timer Ready, or the
    // third request would find it closed again.
    EXPECT_FALSE(ads->ShowAd());
    EXPECT_FALSE(ads->ShowAd());
    EXPECT_EQ(ads->m_TimerStatus, Ads::EnTimerStatus::Ready);
    // The counter reaches 3 and falls to 0 while the timer is ready, so this request shows the ad
    // and starts a new timer interval.
    EXPECT_TRUE(ads->ShowAd());
    EXPECT_EQ(ads->m_TimerStatus, Ads::EnTimerStatus::NotReady);
    // While it plays the counter stands still.
    EXPECT_FALSE(ads->ShowAd());
    // A rewarded request is refused too while an interstitial is on screen, whatever the networks
    // have loaded.
    EXPECT_FALSE(ads->ShowAd_Reward());
    EXPECT_EQ(ads->m_Counter, 0);
}

// A rewarded video also counts as the latest ad for the interstitial gates: after it, the player
// gets a full count and a full interval before the next interstitial.
TEST_F(AdsTest, ARewardedShowRestartsBothGates) {
    HeldScreenAds* ads = Make();
    ads->m_UseInterstitialCounter = ads->m_UseInterstitialTimer = true;
    ads->m_MovieAdCount = 3;
    ads->m_MovieAdTimeSec = 1;
    // This refused request is here for its side effect: it brings the counter to 1, so the later 0
    // shows a reset and not a counter that never moved.
    ads->ShowAd();
    // Ninety frames are 1.5 s, enough to pass the 1 s interval.
    Frames(90);
    ASSERT_EQ(ads->m_TimerStatus, Ads::EnTimerStatus::Ready);
    ASSERT_EQ(ads->m_Counter, 1);
    EXPECT_TRUE(ads->ShowAd_Reward());
    EXPECT_EQ(ads->m_Counter, 0);
    EXPECT_EQ(ads->m_TimerCount, 0.0f);
    EXPECT_EQ(ads->m_TimerStatus, Ads::EnTimerStatus::NotReady);
    EXPECT_TRUE(ads->m_NowPlayAd);
}

// The starting network moves on with each attempt, not with each success. The failed first attempt
// uses up NetworkA's turn, so the shows that follow come from NetworkB, NetworkC, NetworkA and
// NetworkB.
TEST_F(AdsTest, EachAttemptStartsTheRotationOneNetworkLater) {
    HeldScreenAds* ads = Make();
    // A first attempt with every network switched off fails, yet still turns the rotation.
    ads->m_UseNetworkA = ads->m_UseNetworkB = ads->m_UseNetworkC = false;
    EXPECT_FALSE(ads->ShowAd());
    ads->m_UseNetworkA = ads->m_UseNetworkB = ads->m_UseNetworkC = true;
    const std::vector<Ads::EnAdType> expected{Ads::EnAdType::NetworkB, Ads::EnAdType::NetworkC, Ads::EnAdType::NetworkA,
                                              Ads::EnAdType::NetworkB};
    for (Ads::EnAdType want : expected) {
        // All three networks must hold an ad before each show. If one were empty the manager would
        // pass on to the next, and that would look the same as a turn of the rotation.
        const bool aReady = ads->KitA().IsReady("interstitialVideo"), bReady = ads->m_Interstitial->IsLoaded();
        const bool cReady = ads->KitC().IsRewardedInterstitialReady();
        ASSERT_TRUE(aReady && bReady && cReady);
        ASSERT_TRUE(ads->ShowAd());
        // The network that showed has spent its ad.
        EXPECT_EQ(!ads->KitA().IsReady("interstitialVideo"), want == Ads::EnAdType::NetworkA);
        // NetworkC has no check of its own. On its turn both checks expect the other two ads to be
        // still loaded, which together with the successful show leaves only NetworkC.
        EXPECT_EQ(!ads->m_Interstitial->IsLoaded(), want == Ads::EnAdType::NetworkB);
        ads->screen.Close();
        // Twelve frames are 0.2 s, longer than the 0.1 s that Filling gives each load.
        Frames(12);  // the end is heard, every network loads again
        EXPECT_FALSE(ads->m_NowPlayAd);
    }
}

// Each show must tell its result exactly once. HeldAdScreen grants the reward before it reports
// the close when the video was watched, so the manager has to remember the reward until the close
// arrives and then say Finished; a close without one is Skipped.
TEST_F(AdsTest, TheEndsOfRewardedVideos) {
    struct Case {
        const char* name;
        Ads::EnAdType network;
        bool watched;
        R told;
    };
    for (const Case& c : {Case{"NetworkA watched", Ads::EnAdType::NetworkA, true, R::Finished},
                          Case{"NetworkA closed early", Ads::EnAdType::NetworkA, false, R::Skipped},
                          Case{"NetworkB closed before its reward", Ads::EnAdType::NetworkB, false, R::Skipped},
                          Case{"NetworkB after its reward", Ads::EnAdType::NetworkB, true, R::Finished},
                          Case{"NetworkC approved", Ads::EnAdType::NetworkC, true, R::Finished},
                          Case{"NetworkC declined", Ads::EnAdType::NetworkC, false, R::Skipped}}) {
        SCOPED_TRACE(c.name);
        HeldScreenAds* ads = Make();
        // With only one switch on, the rotation cannot pick another network, so the case tests the
        // one it names.
        ads->m_UseNetworkA = c.network == Ads::EnAdType::NetworkA;
        ads->m_UseNetworkB = c.network == Ads::EnAdType::NetworkB;
        ads->m_UseNetworkC = c.network == Ads::EnAdType::NetworkC;
        std::vector<R> told;
        // The handler refers to this case's own vector, so the manager has to be destroyed before
        // the vector goes out of scope at the end of the loop body.
        ads->userCallBack_RewardAdClose = [&told](R r) { told.push_back(r); };
        ASSERT_TRUE(ads->IsShowRewardAd());
        ASSERT_TRUE(ads->ShowAd_Reward());
        EXPECT_EQ(ads->screen.rewardeds, 1);
        ads->screen.Close(c.watched);
        Frames(2);  // NetworkC's messages arrive on its next frame
        // Comparing the whole list also catches a result that is told twice, for example once at
        // the reward and again at the close.
        EXPECT_EQ(told, std::vector<R>{c.told});
        EXPECT_FALSE(ads->m_NowPlayAd);
        eng.DestroyImmediate(&ads->gameObject());
    }
}

// An ad that closes inside its own show call (a rewarded length of 0) ends the ad: the manager is
// not left playing for good.
TEST_F(AdsTest, AnAdClosingInsideItsShowCallEndsIt) {
    // HeldAdScreen stores the callbacks and then closes, so the end is reported before the show
    // call has returned. A manager that marked the ad as playing only after that call would
    // overwrite the end and refuse every later request.
    for (const Ads::EnAdType network : {Ads::EnAdType::NetworkA, Ads::EnAdType::NetworkB, Ads::EnAdType::NetworkC})
        for (const bool reward : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(network)) + (reward ? " rewarded" : " interstitial"));
            HeldScreenAds* ads = Make();
            ads->m_UseNetworkA = network == Ads::EnAdType::NetworkA;
            ads->m_UseNetworkB = network == Ads::EnAdType::NetworkB;
            ads->m_UseNetworkC = network == Ads::EnAdType::NetworkC;
            ads->screen.closesWhileShown = true;
            int closes = 0;
            // Both callbacks add to the same counter, so the expected 1 also rules out an end that
            // is told to the rewarded and the interstitial handler alike.
            ads->userCallBack_RewardAdClose = ads->userCallBack_InterstitialAdsClose = [&closes](R) { ++closes; };
            ASSERT_TRUE(reward ? ads->ShowAd_Reward() : ads->AbsoluteShowAd());
            Frames(2);  // NetworkC's messages arrive on its next frame
            EXPECT_EQ(closes, 1);
            EXPECT_FALSE(ads->m_NowPlayAd);
            eng.DestroyImmediate(&ads->gameObject());
        }
}

// A value outside its range is moved to the nearest bound and the rest of the settings are still
// read. The warning names the file, the network where there is one, and the member.
TEST_F(AdsTest, OutOfRangeNetworkSettingsAreClampedNamingTheMember) {
    struct Case {
        const char* json;
        const char* member;
        // A case sets exactly one of the two member pointers. A null here means the value is read
        // from networkB through the other one.
        float AdNetworksConfig::*top;
        float AdNetworkBehaviour::*network;
        float want;
    };
    using C = AdNetworksConfig;
    using N = AdNetworkBehaviour;
    // The first two numbers lie on either side of the largest float, about 3.4e38: 3e38 still fits
    // and 1e39 does not. Both must come out as 600, so the number may not be lost in the
    // conversion before it is clamped.
    for (const Case& c : {Case{R"({"interstitialCloseAfter": 3e38})", "'interstitialCloseAfter'", &C::interstitialCloseAfter, nullptr, 600.0f},
                          Case{R"({"interstitialCloseAfter": 1e39})", "'interstitialCloseAfter'", &C::interstitialCloseAfter, nullptr, 600.0f},
                          Case{R"({"rewardedLength": -5})", "'rewardedLength'", &C::rewardedLength, nullptr, 0.0f},
                          Case{R"({"NetworkB": {"fillRate": 7}})", "NetworkB: 'fillRate'", nullptr, &N::fillRate, 1.0f},
                          Case{R"({"NetworkB": {"unshowableRate": -0.5}})", "NetworkB: 'unshowableRate'", nullptr, &N::unshowableRate, 0.0f},
                          Case{R"({"NetworkB": {"loadDelay": -1}})", "NetworkB: 'loadDelay'", nullptr, &N::loadDelay, 0.0f}}) {
        SCOPED_TRACE(c.json);
        // The first two cases expect the same warning, so a line left from the first would let the
        // second pass without one.
        Debug::Clear();
        std::string error;
        const AdNetworksConfig read = AdNetworksConfig::FromJson(*ParseJson(c.json, error), "ads_networks.json");
        EXPECT_FLOAT_EQ(c.top ? read.*c.top : read.networkB.*c.network, c.want);
        bool named = false;
        for (const std::string& line : Debug::Lines())
            named |= line.find(std::string("ads_networks.json: ") + c.member + " is out of its range") != std::string::npos;
        EXPECT_TRUE(named);
    }
}

// Approval and decline only record a result; HIDDEN passes it on and LOADFAILED tells Failed at
// once. A message is used up by its first match, so "x:USERDECLINED:HIDDEN" records the decline
// but does not end the show, and Skipped is told only at the next HIDDEN.
TEST_F(AdsTest, NetworkCMessagesActOnTheirFirstMatchingWord) {
    HeldScreenAds* ads = Make(Silent());
    std::vector<R> told;
    // No show is made here. This flag and m_NowPlayAd are set by hand to put the manager in the
    // state of a rewarded ad on screen.
    ads->m_Reward = true;
    ads->userCallBack_RewardAdClose = [&told](R r) { told.push_back(r); };
    struct Step {
        const char* message;
        // This is the whole list told so far, not just what the step adds, so a step that tells
        // nothing repeats the list before it.
        std::vector<R> told;
    };
    ads->m_NowPlayAd = true;
    for (const Step& s : {Step{"x:REWARDAPPROVED", {}}, Step{"x:HIDDEN", {R::Finished}},
                          Step{"x:USERDECLINED:HIDDEN", {R::Finished}}, Step{"x:HIDDEN", {R::Finished, R::Skipped}},
                          // No approval or decline in this show: the last recorded result is passed on.
                          Step{"x:HIDDEN", {R::Finished, R::Skipped, R::Skipped}},
                          Step{"x:LOADFAILED", {R::Finished, R::Skipped, R::Skipped, R::Failed}}}) {
        SCOPED_TRACE(s.message);
        ads->onNetworkCEventReceived(s.message);
        EXPECT_EQ(told, s.told);
        // The message is logged as it came, also when it leads to no callback.
        EXPECT_EQ(Debug::Lines().back(), s.message);
    }
    EXPECT_FALSE(ads->m_NowPlayAd);
    // The callback field keeps its handler after use.
    EXPECT_TRUE(static_cast<bool>(ads->userCallBack_RewardAdClose));
}

// The waits grow by 5 s from one retry to the next. They are seen through m_ReloadSecIdx, whose
// every change is taken as one reload.
TEST_F(AdsTest, NetworkBLoadFailuresAreRetriedAfterFiveTenAndFifteenSeconds) {
    AdNetworksConfig c = Filling();
    c.networkB.failLoads = true;
    c.networkB.loadDelay = 0.5f;
    HeldScreenAds* ads = Make(c);
    std::vector<R> told;
    // Make returns after 0.2 s and the first load answers at 0.5 s, so the handler is in place
    // before the first failure.
    ads->userCallBack_InterstitialAdsClose = [&told](R r) { told.push_back(r); };
    // Reloads happen where the retry index steps on.
    std::vector<float> reloads;
    int idx = ads->m_ReloadSecIdx;
    // These 2400 frames are 40 s. The three reloads are expected at about 5.5, 15.5 and 30.5 s, so
    // all of them fall inside the loop.
    for (int f = 0; f < 60 * 40; ++f) {
        Frames(1);
        if (ads->m_ReloadSecIdx != idx) {
            idx = ads->m_ReloadSecIdx;
            reloads.push_back(Time::time());
        }
    }
    ASSERT_GE(reloads.size(), 3u);
    // The first load answers after 0.5 s, then 5 s; each reload fails 0.5 s later and waits on.
    EXPECT_NEAR(reloads[0], 0.5f + 5.0f, 0.1f);
    // The gap is 10 s from reload to reload, not 10.5: the half second that the failing load takes
    // is part of the wait and does not come on top of it.
    EXPECT_NEAR(reloads[1] - reloads[0], 10.0f, 0.1f);
    EXPECT_NEAR(reloads[2] - reloads[1], 15.0f, 0.1f);
    EXPECT_FLOAT_EQ(ads->m_FailedReloadSec, 30.0f);
    // The failure is told once; then the callback field is cleared.
    EXPECT_EQ(told.size(), 1u);
    // The retries go on failing, and it is the cleared field that keeps them silent. The rewarded
    // callback differs: it keeps its handler after use.
    EXPECT_FALSE(static_cast<bool>(ads->userCallBack_InterstitialAdsClose));
    bool logged = false;
    for (const std::string& l : Debug::Lines()) logged |= l == "Ads: NetworkB load failed; retrying in 15 s";
    EXPECT_TRUE(logged);
}

// When NetworkB cannot load its banner, NetworkC's takes its place. The fallback height follows
// the screen: 150 pixels at 1080 wide become 150 * 720 / 1080 = 100 at 720 wide. Position 0 is the
// top and 1 is the bottom.
TEST_F(AdsTest, BannerHeights) {
    struct Case {
        const char* name;
        int width, height;
        bool networkBFails;
        int32_t position;
        float height_;
        bool top;
    };
    for (const Case& c : {Case{"NetworkC fallback, 1080 x 1920", 1080, 1920, true, 0, 150.0f, true},
                          Case{"NetworkC fallback, 720 x 1280", 720, 1280, true, 1, 100.0f, false},
                          Case{"NetworkB banner, 1080 wide", 1080, 1920, false, 1, 150.0f, false}}) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        AdNetworksConfig config = Filling();
        config.networkB.failLoads = c.networkBFails;
        AdNetworksConfig::SetCurrent(config);
        // The manager is built by hand because Make runs twelve frames before it returns, and the
        // banner fields have to be set before the first one.
        auto* ads = eng.CreateGameObject("Ads")->AddComponent<HeldScreenAds>();
        ads->m_BannerAd = true;
        ads->m_BannerPosition = c.position;
        // Half a second is several times the 0.1 s load delay, which leaves time for NetworkB to
        // fail and for NetworkC to step in.
        Frames(30);
        EXPECT_TRUE(ads->m_IsBanner);
        EXPECT_FLOAT_EQ(ads->m_fBannerHeight, c.height_);
        EXPECT_EQ(ads->screen.banners, 1);
        EXPECT_EQ(ads->screen.bannerTop, c.top);
        EXPECT_FLOAT_EQ(ads->screen.bannerHeight, c.height_);
        eng.DestroyImmediate(&ads->gameObject());
    }
}

// A network may report an ad as ready and still fail to show it. The manager must then not count
// itself as playing, since that state refuses all further requests.
TEST_F(AdsTest, AReadyPlacementWithNothingShowableLeavesNoAdWaiting) {
    AdNetworksConfig c = Filling();
    // At a rate of 1 every ad of NetworkA is of this kind, so the outcome does not depend on
    // chance.
    c.networkA.unshowableRate = 1.0f;
    HeldScreenAds* ads = Make(c);
    ads->m_UseNetworkB = ads->m_UseNetworkC = false;
    ASSERT_TRUE(ads->KitA().IsReady("interstitialVideo"));
    EXPECT_FALSE(ads->ShowAd());
    EXPECT_FALSE(ads->m_NowPlayAd);
    // With the other networks on, the rotation goes on to them.
    ads->m_UseNetworkB = true;
    Frames(12);
    EXPECT_TRUE(ads->ShowAd());
    // The count covers both attempts, so it also shows that the failed one never reached the
    // screen.
    EXPECT_EQ(ads->screen.interstitials, 1);
}

TEST_F(AdsTest, IdentifiersComeFromTheShippedConfiguration) {
    HeldScreenAds* ads = Make();
    const AdsSetupData& setup = AdsSetupData::Get();
    EXPECT_EQ(setup.WrongForms(), "");
    EXPECT_EQ(ads->m_AppId, setup.appId);
    EXPECT_EQ(ads->m_NetworkAGameId, setup.networkAGameId);
    EXPECT_EQ(ads->m_AdUnitId_Rewarded, setup.adUnitId_Rewarded);
    std::string error;
    const AdsSetupData bad = AdsSetupData::FromJson(*ParseJson(R"({"networkAGameId": "12345", "appId": 7})", error), "x.json");
    // The list names wrong and absent members alike: the two that the JSON gives in a wrong form
    // come first here, then the four it leaves out.
    EXPECT_EQ(bad.WrongForms(), "networkAGameId, appId, adUnitId_Banner, adUnitId_Interstitial, adUnitId_Rewarded, NETWORKC_SDK_KEY");
}

// Apply returns an error text only for a choice it does not know. All choices are applied to the
// same object, so "always" must also undo what "fail" set before it.
TEST_F(AdsTest, HarnessChoicesNarrowTheNetworks) {
    AdNetworksConfig c;
    EXPECT_FALSE(c.Apply("fail").has_value());
    EXPECT_TRUE(c.networkB.failLoads);
    EXPECT_FALSE(c.Apply("always").has_value());
    EXPECT_FALSE(c.networkB.failLoads);
    EXPECT_FLOAT_EQ(c.networkC.fillRate, 1.0f);
    EXPECT_FALSE(c.Apply("seed=42").has_value());
    EXPECT_EQ(c.seed, 42u);
    EXPECT_FALSE(c.Apply("never").has_value());
    EXPECT_FALSE(c.enabled);
    // A seed needs a number after the equals sign; an empty or non-numeric one is refused like an
    // unknown word.
    for (const char* bad : {"sometimes", "seed=", "seed=x"}) EXPECT_TRUE(c.Apply(bad).has_value()) << bad;
}

// Readiness through each network alone: a rewarded ad counts only with its network's switch on,
// an interstitial-capable one whatever the switches say.
TEST_F(AdsTest, EachNetworkAloneAnswersTheReadinessQuestions) {
    using N = Ads::EnAdType;
    struct Case {
        N network;
        bool switchOn;
    };
    for (const Case& c : {Case{N::NetworkA, true}, Case{N::NetworkA, false}, Case{N::NetworkB, true},
                          Case{N::NetworkB, false}, Case{N::NetworkC, true}, Case{N::NetworkC, false}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.network)) + (c.switchOn ? " on" : " off"));
        AdNetworksConfig config = Filling();
        // The two other networks fail their loads, so the network under test is the only one that
        // holds an ad.
        config.networkA.failLoads = c.network != N::NetworkA;
        config.networkB.failLoads = c.network != N::NetworkB;
        config.networkC.failLoads = c.network != N::NetworkC;
        HeldScreenAds* ads = Make(config);
        ads->m_UseNetworkA = c.network == N::NetworkA && c.switchOn;
        ads->m_UseNetworkB = c.network == N::NetworkB && c.switchOn;
        ads->m_UseNetworkC = c.network == N::NetworkC && c.switchOn;
        // The ad is loaded in both cases, so a false here comes from the switch alone. The
        // interstitial question below stays true with every switch off, and so does not promise
        // that a show will succeed.
        EXPECT_EQ(ads->IsShowRewardAd(), c.switchOn);
        EXPECT_TRUE(ads->IsShowInterstitialAd());
        // Only a switched-on network shows, and then the manager plays it.
        EXPECT_EQ(ads->ShowAd_Reward(), c.switchOn);
        EXPECT_EQ(ads->screen.rewardeds, c.switchOn ? 1 : 0);
        eng.DestroyImmediate(&ads->gameObject());
    }
}
