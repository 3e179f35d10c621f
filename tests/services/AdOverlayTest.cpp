// The local networks' screen: it takes every touch while up, its close button waits for the
// countdown, a rewarded video closed early is a skip, it stays up across a scene load, it speaks
// the game's language, with close labels that fit its round button, an "Ad" mark on the banner, and
// its banner keeps inside the safe area.
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "support/GameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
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
// Each test runs on a default network configuration instead of the current one. It is shared
// state, so the destructor resets it for the tests that follow.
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
    // Looks below the overlay's Screen object, so it reaches the parts of the full-screen ad but
    // not the banner, which hangs beside Screen.
    GameObject& Part(const char* name) { return Overlay()->gameObject().transform().Find("Screen")->Find(name)->gameObject(); }
    Vec2 CloseAt() {
        Vec2 p;
        UiLayout::PivotOf(Part("Close"), p);
        return p;
    }
    // Returns the manager the scene brought, or makes one if there is none, so a test can set the
    // language either way.
    LocalizationManager* Manager() {
        LocalizationManager* manager = LocalizationManager::instance.Get();
        return manager ? manager : eng.CreateGameObject("LocalizationManager")->AddComponent<LocalizationManager>();
    }
    UiEventSystem& ui = systems.EnableUi();
};
}  // namespace

TEST_F(AdOverlayTest, AnInterstitialTakesEveryTouchAndClosesAfterItsCountdown) {
    ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
    AdOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    int closed = 0;
    // The callback counts instead of setting a flag, so closing twice would be noticed as well as
    // not closing.
    overlay->ShowInterstitial([&closed] { ++closed; });
    EXPECT_TRUE(overlay->IsShowing());
    // The game scene's retry button lies under the ad: a tap on it reaches the ad only.
    Vec2 retry;
    UiLayout::PivotOf(*GameObject::Find("Canvas/Hud/RetryButton"), retry);
    // Checks which object a touch at this point would hit before the tap is made: the ad's Screen
    // lies over the retry button.
    EXPECT_EQ(UiLayout::TargetAt(retry)->name, "Screen");
    Tap(retry);
    EXPECT_EQ(eng.LoadedScenes().size(), 1u);
    // The close button waits out its countdown, over a reload of the game scene.
    Tap(CloseAt());
    EXPECT_EQ(closed, 0);
    // LoadScene is not immediate like LoadSceneNow, so two frames pass before the overlay is
    // checked against the new scene.
    eng.LoadScene("B_Game");
    Frames(2);
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_TRUE(Part("Close").activeInHierarchy());
    // Three more seconds at 60 frames each, which together with the frames before must outlast the
    // countdown.
    Frames(180);
    ASSERT_NE(overlay->CloseButton(), nullptr);
    Tap(CloseAt());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlay->IsShowing());
    // With the ad gone, the same point hits the retry button again. The position from before the
    // reload still holds because the same scene was loaded.
    EXPECT_EQ(UiLayout::TargetAt(retry)->name, "RetryButton");
}

TEST_F(AdOverlayTest, ARewardedVideoRewardsOnlyWhenWatchedToItsEnd) {
    ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
    AdOverlay* overlay = Overlay();
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch);
        int rewarded = 0;
        std::vector<bool> closed;
        // Each close is stored with its argument, so the comparison below checks both that it came
        // exactly once and that it says whether the video was watched.
        overlay->ShowRewarded([&rewarded] { ++rewarded; }, [&closed](bool w) { closed.push_back(w); });
        Frames(60);
        ASSERT_NE(overlay->CloseButton(), nullptr);  // "Skip" from the start
        // Skipping after one second closes the video early. Otherwise six more seconds run, seven
        // in all, and the video has to end and close by itself without a tap.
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
    LocalizationManager* manager = Manager();
    const auto text = [&](GameObject& go) { return go.GetComponent<Text>()->text; };
    for (auto [language, advertisement, skip] : {std::tuple{SystemLanguage::English, "Advertisement", "Skip"},
                                                 std::tuple{SystemLanguage::Japanese, "広告", "スキップ"}}) {
        SCOPED_TRACE(advertisement);
        manager->m_Language = language;
        // A rewarded video is used because its button carries the skip label from the start, with
        // no countdown to wait for.
        overlay->ShowRewarded([] {}, [](bool) {});
        Frames(1);
        EXPECT_EQ(text(Part("Label")), advertisement);
        EXPECT_EQ(text(Part("Close").transform().Find("Label")->gameObject()), skip);
        Tap(CloseAt());
        EXPECT_FALSE(overlay->IsShowing());
    }
}

TEST_F(AdOverlayTest, EveryCloseLabelFitsInsideTheRoundButton) {
    ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
    AdOverlay* overlay = Overlay();
    LocalizationManager* manager = Manager();
    // The test lays the labels out itself with its own fonts and atlas, so the glyph rectangles
    // can be measured without drawing anything.
    FontLibrary fonts;
    GlyphAtlas atlas;
    GameObject& close = Part("Close");
    GameObject& labelObject = close.transform().Find("Label")->gameObject();
    // The ink of the label as drawn, against the round plate's face (54 of the sprite's 128 px radius).
    auto expectFits = [&](const char* state) {
        SCOPED_TRACE(state);
        const Text& label = *labelObject.GetComponent<Text>();
        ScreenRect button, box;
        ASSERT_TRUE(UiLayout::RectOf(close, button));
        ASSERT_TRUE(UiLayout::RectOf(labelObject, box));
        const FontFace face = label.font == TextFont::Regular ? FontFace::Regular : label.font == TextFont::Bold ? FontFace::Bold : FontFace::Japanese;
        TextStyle style;
        // The size is scaled to screen pixels and cut to a whole number: 30 at a scale of 1.25
        // gives 37.
        style.fontSize = static_cast<int>(label.fontSize * UiLayout::ScaleOf(labelObject));
        style.alignment = static_cast<TextAlignment>(label.alignment);
        const LaidOutText laid =
            TextLayout(*fonts.Get(face), atlas).Layout(label.text, {box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y}, style);
        // Without any glyphs the loop below would check nothing and the test would pass for an
        // empty label.
        ASSERT_FALSE(laid.quads.empty()) << label.text;
        EXPECT_EQ(laid.lineCount, 1) << label.text;
        const Vec2 centre = 0.5f * (button.min + button.max);
        // Half the button's width, reduced to the plate's share of the sprite: 54 of the 64 pixels
        // from centre to edge. A button 64 pixels wide gives 32 * 54 / 64 = 27.
        const float radius = 0.5f * (button.max.x - button.min.x) * 54.0f / 64.0f;
        // If all four corners of a glyph's rectangle lie within the circle, the whole rectangle
        // does, so the corners are enough.
        for (const TextQuad& q : laid.quads)
            for (Vec2 corner : {Vec2(q.rect.x, q.rect.y), Vec2(q.rect.z, q.rect.y), Vec2(q.rect.x, q.rect.w), Vec2(q.rect.z, q.rect.w)})
                EXPECT_LE(glm::distance(corner, centre), radius) << "'" << label.text << "' reaches past the button";
    };
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::Japanese}) {
        SCOPED_TRACE(language == SystemLanguage::Japanese ? "Japanese" : "English");
        manager->m_Language = language;
        // A countdown of half a second is 30 frames. The first check runs after 1 frame, during
        // the countdown, and the next after 41, when the button can close the ad.
        overlay->m_CloseAfter = 0.5f;
        overlay->ShowInterstitial([] {});
        Frames(1);
        expectFits("the countdown");
        Frames(40);
        ASSERT_NE(overlay->CloseButton(), nullptr);
        expectFits("close");
        Tap(CloseAt());
        overlay->ShowRewarded([] {}, [](bool) {});
        Frames(1);
        expectFits("skip");
        // Each ad is closed before the next opens, so every label is measured on a freshly shown
        // screen.
        Tap(CloseAt());
        ASSERT_FALSE(overlay->IsShowing());
    }
}

TEST_F(AdOverlayTest, TheBannerCarriesAnAdMarkInItsCorner) {
    ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
    AdOverlay* overlay = Overlay();
    LocalizationManager* manager = Manager();
    Transform& banner = *overlay->gameObject().transform().Find("Banner");
    GameObject& mark = banner.Find("AdMark")->gameObject();
    // The two languages also use the two banner positions, so the mark is checked at the bottom
    // and at the top.
    for (auto [language, word, top] : {std::tuple{SystemLanguage::English, "Ad", false}, std::tuple{SystemLanguage::Japanese, "広告", true}}) {
        SCOPED_TRACE(word);
        manager->m_Language = language;
        overlay->ShowBanner(top, 100.0f);
        Frames(1);
        EXPECT_TRUE(mark.activeInHierarchy());
        EXPECT_EQ(mark.transform().Find("Label")->gameObject().GetComponent<Text>()->text, word);
        ScreenRect inside, strip;
        ASSERT_TRUE(UiLayout::RectOf(mark, inside));
        ASSERT_TRUE(UiLayout::RectOf(banner.gameObject(), strip));
        // The rectangles are upright, so two opposite corners inside the strip mean the whole mark
        // is inside.
        EXPECT_TRUE(strip.Contains(inside.min) && strip.Contains(inside.max));
        // On a strip 600 pixels wide, for example, the mark has to be narrower than 60.
        EXPECT_LT(inside.max.x - inside.min.x, 0.1f * (strip.max.x - strip.min.x));  // a small mark, not a second banner
        EXPECT_LT(inside.min.x - strip.min.x, 10.0f);  // in the left corner
    }
}

TEST_F(AdOverlayTest, TheBannerSitsInsideTheSafeArea) {
    ASSERT_TRUE(eng.LoadSceneNow("B_Game"));
    AdOverlay* overlay = Overlay();
    GameObject& banner = overlay->gameObject().transform().Find("Banner")->gameObject();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A phone with a notch (60 px) and a home bar (40 px); without insets the safe area is the screen.
    for (const ScreenArea safe : {ScreenArea{0.0f, 40.0f, w, h - 100.0f}, ScreenArea{0.0f, 0.0f, w, h}}) {
        // Set before ShowBanner, which has to place the banner by it. The notch and the home bar
        // take 60 + 40 = 100 pixels off the height, and the area starts 40 above the bottom.
        Screen::SetSafeArea(safe);
        for (const bool top : {false, true}) {
            SCOPED_TRACE(std::string(top ? "top" : "bottom") + ", safe area from " + std::to_string(safe.y));
            overlay->ShowBanner(top, 100.0f);
            Frames(1);
            ScreenRect rect;
            ASSERT_TRUE(UiLayout::RectOf(banner, rect));
            // The insets move the banner but must not squeeze it, so its height stays at the 100
            // pixels asked for.
            EXPECT_NEAR(rect.max.y - rect.min.y, 100.0f, 1.0f);
            // A top banner ends at the area's upper edge, 40 + (h - 100) = h - 60 with the notch,
            // and a bottom one starts at 40. Without insets these become h and 0.
            if (top) EXPECT_NEAR(rect.max.y, safe.y + safe.height, 1.0f);
            else EXPECT_NEAR(rect.min.y, safe.y, 1.0f);
        }
    }
}
