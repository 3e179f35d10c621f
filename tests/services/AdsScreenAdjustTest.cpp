// A panel kept to the safe area and clear of the banner.
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "services/AdsFixture.h"
#include "services/AdsScreenAdjust.h"

using namespace engine;

namespace {
// Checks the anchors AdsScreenAdjust gives a panel from the screen's safe area and the ad
// manager's banner fields. The tests write those fields by hand, so no banner has to be loaded.
// The manager is created before the panel, and frames are run between a change and its check so
// that the component can react.
class ScreenAdjust : public test::AdsFixture {};
}  // namespace

TEST_F(ScreenAdjust, AnchorsFollowTheSafeAreaLessTheBanner) {
    struct Case {
        const char* name;
        int32_t position;
        // An empty list means that no banner is ever reported.
        std::vector<float> heights;  // reported on successive frames (banner shown from the first)
        Vec2 min, max;
        bool adjusted;
    };
    // These anchors equal none of the fitted results, so an untouched panel can be told from an
    // adjusted one.
    const Vec2 sceneMin(0.2f, 0.2f), sceneMax(0.8f, 0.8f);
    // 150 of 1920 pixels is 0.078125, taken from the top for position 0 (1 - 0.078125 = 0.921875)
    // and from the bottom for position 1. Another position takes nothing off but still counts as
    // adjusted. With height 0 the panel fills the safe area and stays unadjusted, so a later
    // height is still taken up.
    for (const Case& c : {Case{"top banner", 0, {150.0f}, {0, 0}, {1, 0.921875f}, true},
                          Case{"bottom banner", 1, {150.0f}, {0, 0.078125f}, {1, 1}, true},
                          Case{"another position", 6, {150.0f}, {0, 0}, {1, 1}, true},
                          Case{"height 0, then 150", 1, {0.0f, 0.0f, 150.0f}, {0, 0.078125f}, {1, 1}, true},
                          Case{"height 0 only", 1, {0.0f, 0.0f}, {0, 0}, {1, 1}, false},
                          Case{"no banner", 1, {}, sceneMin, sceneMax, false}}) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(1080, 1920);
        test::HeldScreenAds* ads = Make(AdNetworksConfig{});
        ads->m_BannerPosition = c.position;
        GameObject* panel = eng.CreateGameObject("Panel");
        auto* rt = panel->AddComponent<RectTransform>();
        rt->anchorMin = sceneMin;
        rt->anchorMax = sceneMax;
        auto* adjust = panel->AddComponent<AdsScreenAdjust>();
        Frames(1);
        for (float h : c.heights) {
            ads->m_IsBanner = true;
            ads->m_fBannerHeight = h;
            Frames(1);
        }
        Frames(1);
        EXPECT_FLOAT_EQ(rt->anchorMin.x, c.min.x);
        EXPECT_FLOAT_EQ(rt->anchorMin.y, c.min.y);
        EXPECT_FLOAT_EQ(rt->anchorMax.x, c.max.x);
        EXPECT_FLOAT_EQ(rt->anchorMax.y, c.max.y);
        EXPECT_EQ(adjust->m_isAdjust, c.adjusted);
        eng.DestroyImmediate(panel);
        eng.DestroyImmediate(&ads->gameObject());
    }
}

TEST_F(ScreenAdjust, ASafeAreaIsKeptAsWell) {
    Screen::SetSize(1000, 2000);
    // Across, 100 to 900 of 1000 gives 0.1 to 0.9. Upwards, 200 to 1800 of 2000 gives 0.1 to 0.9,
    // and the 200 pixel banner at the top takes another 0.1, leaving 0.8.
    Screen::SetSafeArea({100, 200, 800, 1600});
    test::HeldScreenAds* ads = Make(AdNetworksConfig{});
    ads->m_IsBanner = true;
    ads->m_fBannerHeight = 200.0f;
    ads->m_BannerPosition = 0;
    GameObject* panel = eng.CreateGameObject("Panel");
    auto* rt = panel->AddComponent<RectTransform>();
    panel->AddComponent<AdsScreenAdjust>();
    Frames(1);
    // The safe area is shared by all tests, so it is cleared here; the anchors were already
    // written in the frame before.
    Screen::ClearSafeArea();
    EXPECT_FLOAT_EQ(rt->anchorMin.x, 0.1f);
    EXPECT_FLOAT_EQ(rt->anchorMin.y, 0.1f);
    EXPECT_FLOAT_EQ(rt->anchorMax.x, 0.9f);
    EXPECT_FLOAT_EQ(rt->anchorMax.y, 0.8f);
}
