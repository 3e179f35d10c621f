// A panel is stretched over the safe area at its creation.
#include "support/GameFixture.h"
#include "platform/core/Screen.h"
#include "services/SafeArea.h"

using namespace engine;

namespace {
class SafeAreaFit : public test::GameFixture {
protected:
    // Screen's size and safe area are static, so what a test sets would carry over into the next
    // one. Each test ends by clearing the area and putting 630 x 1120 back.
    ~SafeAreaFit() override {
        Screen::ClearSafeArea();
        Screen::SetSize(630, 1120);
    }
    RectTransform* Fit() {
        GameObject* go = eng.CreateGameObject("Panel");
        go->SetActive(false);  // created as a scene makes it: fields first, then awake
        auto* rt = go->AddComponent<RectTransform>();
        go->AddComponent<SafeArea>()->m_Panel = rt;
        go->SetActive(true);
        return rt;
    }
};
}  // namespace

TEST_F(SafeAreaFit, AnchorsFollowTheSafeArea) {
    Screen::SetSize(1080, 1920);
    // Anchors are fractions of the screen: the area's near edge over the screen's size, then near
    // edge plus extent. In the second case 60 / 1920 = 0.03125 and (60 + 1800) / 1920 = 0.96875;
    // in the third 54 / 1080 = 0.05 and (54 + 972) / 1080 = 0.95.
    struct Case {
        ScreenArea safe;
        Vec2 min, max;
    } cases[] = {
        {{0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {{0, 60, 1080, 1800}, {0, 0.03125f}, {1, 0.96875f}},
        {{54, 0, 972, 1920}, {0.05f, 0}, {0.95f, 1}},
    };
    for (const Case& c : cases) {
        Screen::SetSafeArea(c.safe);
        // A new panel for each case, made after the area is set, because the fit happens at
        // creation.
        RectTransform* rt = Fit();
        EXPECT_NEAR(rt->anchorMin.x, c.min.x, 1e-6f);
        EXPECT_NEAR(rt->anchorMin.y, c.min.y, 1e-6f);
        EXPECT_NEAR(rt->anchorMax.x, c.max.x, 1e-6f);
        EXPECT_NEAR(rt->anchorMax.y, c.max.y, 1e-6f);
    }
}

TEST_F(SafeAreaFit, TheTitlesPanelsKeepClearOfTheNotch) {
    // Set before the scene loads, for the same reason. The area reaches from 40 to 40 + 1000 =
    // 1040 of the 1120 height the expectations divide by.
    Screen::SetSafeArea({0, 40, 630, 1000});
    eng.LoadSceneNow("B_Title");
    for (const char* panel : {"Canvas/TitlePanel", "Canvas/MenuArea"}) {
        auto* rt = GameObject::Find(panel)->GetComponent<RectTransform>();
        EXPECT_NEAR(rt->anchorMin.y, 40.0f / 1120.0f, 1e-6f) << panel;
        EXPECT_NEAR(rt->anchorMax.y, 1040.0f / 1120.0f, 1e-6f) << panel;
    }
}
