// The local networks' screen: it takes every touch while up, its close button waits for the
// countdown, a rewarded video closed early is a skip, it stays up across a scene load, it speaks
// the game's language, and its banner keeps inside the safe area.
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "game_flow/GameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "services/Ads.h"
#include "services/LocalizationManager.h"
#include "services/ads/AdNetworksConfig.h"
#include "services/ads/AdOverlay.h"

using namespace engine;

namespace {
class AdOverlayTest : public test::GameFixture {
protected:
    AdOverlayTest() {
        AdNetworksConfig::SetCurrent(AdNetworksConfig{});
    }
    ~AdOverlayTest() override {
        AdNetworksConfig::Reset();
    }
    void Tap(Vec2 at) {
        input.FeedTouch(0, TouchPhase::Began, at);
        Frames(1);
        input.FeedTouch(0, TouchPhase::Ended, at);
        Frames(1);
    }
    AdOverlay* Overlay() { return GameObject::Find("Ads")->GetComponentInChildren<AdOverlay>(); }
    GameObject& Part(const char* name) { return Overlay()->gameObject().transform().Find("Screen")->Find(name)->gameObject(); }
    Vec2 CloseAt() {
        Vec2 p;
        UiLayout::PivotOf(Part("Close"), p);
        return p;
    }
    UiEventSystem& ui = systems.EnableUi();
};
}  // namespace

TEST_F(AdOverlayTest, AnInterstitialTakesEveryTouchAndClosesAfterItsCountdown) {
    ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
    AdOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    int closed = 0;
    overlay->ShowInterstitial([&closed] { ++closed; });
    EXPECT_TRUE(overlay->IsShowing());
    // The game scene's retry button lies under the ad: a tap on it reaches the ad only.
    Vec2 retry;
    UiLayout::PivotOf(*GameObject::Find("Canvas/Hud/RetryButton"), retry);
    EXPECT_EQ(UiLayout::TargetAt(retry)->name, "Screen");
    Tap(retry);
    EXPECT_EQ(eng.LoadedScenes().size(), 1u);
    // The close button waits out its countdown, over a reload of the game scene.
    Tap(CloseAt());
    EXPECT_EQ(closed, 0);
    eng.LoadScene("B_Game");
    Frames(2);
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_TRUE(Part("Close").activeInHierarchy());
    Frames(180);
    ASSERT_NE(overlay->CloseButton(), nullptr);
    Tap(CloseAt());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_EQ(UiLayout::TargetAt(retry)->name, "RetryButton");
}

TEST_F(AdOverlayTest, ARewardedVideoRewardsOnlyWhenWatchedToItsEnd) {
    ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
    AdOverlay* overlay = Overlay();
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch);
        int rewarded = 0;
        std::vector<bool> closed;
        overlay->ShowRewarded([&rewarded] { ++rewarded; }, [&closed](bool w) { closed.push_back(w); });
        Frames(60);
        ASSERT_NE(overlay->CloseButton(), nullptr);  // "Skip" from the start
        if (!watch) Tap(CloseAt());
        else Frames(60 * 6);
        EXPECT_EQ(rewarded, watch ? 1 : 0);
        EXPECT_EQ(closed, std::vector<bool>{watch});
        EXPECT_FALSE(overlay->IsShowing());
    }
}

TEST_F(AdOverlayTest, ItsWordsFollowTheLanguageTheGameRunsIn) {
    ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
    AdOverlay* overlay = Overlay();
    LocalizationManager* manager = LocalizationManager::instance.Get();
    if (!manager) manager = eng.CreateGameObject("LocalizationManager")->AddComponent<LocalizationManager>();
    const auto text = [&](GameObject& go) { return go.GetComponent<Text>()->text; };
    for (auto [language, advertisement, skip] : {std::tuple{SystemLanguage::English, "Advertisement", "Skip"},
                                                 std::tuple{SystemLanguage::Japanese, "広告", "スキップ"}}) {
        SCOPED_TRACE(advertisement);
        manager->m_Language = language;
        overlay->ShowRewarded([] {}, [](bool) {});
        Frames(1);
        EXPECT_EQ(text(Part("Label")), advertisement);
        EXPECT_EQ(text(Part("Close").transform().Find("Label")->gameObject()), skip);
        Tap(CloseAt());
        EXPECT_FALSE(overlay->IsShowing());
    }
}

TEST_F(AdOverlayTest, TheBannerSitsInsideTheSafeArea) {
    ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
    AdOverlay* overlay = Overlay();
    GameObject& banner = overlay->gameObject().transform().Find("Banner")->gameObject();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A phone with a notch (60 px) and a home bar (40 px); without insets the safe area is the screen.
    for (const ScreenArea safe : {ScreenArea{0.0f, 40.0f, w, h - 100.0f}, ScreenArea{0.0f, 0.0f, w, h}}) {
        Screen::SetSafeArea(safe);
        for (const bool top : {false, true}) {
            SCOPED_TRACE(std::string(top ? "top" : "bottom") + ", safe area from " + std::to_string(safe.y));
            overlay->ShowBanner(top, 100.0f);
            Frames(1);
            ScreenRect rect;
            ASSERT_TRUE(UiLayout::RectOf(banner, rect));
            EXPECT_NEAR(rect.max.y - rect.min.y, 100.0f, 1.0f);
            if (top) EXPECT_NEAR(rect.max.y, safe.y + safe.height, 1.0f);
            else EXPECT_NEAR(rect.min.y, safe.y, 1.0f);
        }
    }
}
