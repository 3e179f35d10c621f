// Scroll views: a drag moves the content and drops the press, the wheel scrolls, both ends hold,
// a fling carries on and slows; what the mask clips is neither touched nor clicked.
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// A 400 x 400 view in the middle of a 630 x 1120 screen (pixels 115..515 x 360..760) over a grid of
// 30 rows of 100-unit buttons, one column: 3000 units of content, 2600 of them to scroll.
class Scrolling : public test::EngineFixture {
protected:
    Scrolling() {
        Screen::SetSize(630, 1120);
        GameObject* canvas = eng.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* view = eng.CreateGameObject("View", &canvas->transform());
        view->AddComponent<RectTransform>()->sizeDelta = {400, 400};
        view->AddComponent<Image>()->color = {0, 0, 0, 0};
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* content = eng.CreateGameObject("Content", &view->transform());
        auto* rt = content->AddComponent<RectTransform>();
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 0};
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->cellSize = {400, 100};
        grid->constraintCount = 1;
        scroll->content = content;
        for (int i = 0; i < 30; ++i) {
            GameObject* cell = eng.CreateGameObject("Cell" + std::to_string(i), &content->transform());
            cell->AddComponent<RectTransform>();
            cell->AddComponent<Image>();
            auto* b = cell->AddComponent<Button>();
            b->AddListener([this, i] { clicked.push_back(i); });
        }
        Frames(1);
    }
    void Drag(Vec2 from, Vec2 to, int frames) {
        input.FeedTouch(0, TouchPhase::Began, from);
        Frames(1);
        for (int f = 1; f <= frames; ++f) {
            input.FeedTouch(0, f == frames ? TouchPhase::Ended : TouchPhase::Moved, from + (to - from) * (float(f) / frames));
            Frames(1);
        }
    }
    void Tap(Vec2 at) {
        input.FeedTouch(0, TouchPhase::Began, at);
        Frames(1);
        input.FeedTouch(0, TouchPhase::Ended, at);
        Frames(1);
    }
    UiEventSystem& events = systems.EnableUi();
    ScrollRect* scroll;
    std::vector<int> clicked;
};
}  // namespace

TEST_F(Scrolling, TheContentScrollsBetweenItsEnds) {
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 2600.0f);
    // A slow drag up moves the content with the finger, and the button under it is not clicked.
    scroll->inertia = false;
    Drag({315, 500}, {315, 700}, 20);
    EXPECT_NEAR(scroll->offset(), 200.0f, 0.01f);
    EXPECT_TRUE(clicked.empty());
    // Now cell 2 is at the top of the view and a tap there clicks it.
    Tap({315, 740});
    EXPECT_EQ(clicked, std::vector<int>{2});
    // The wheel: two lines away from the user scroll back up by two steps, but never past the top.
    input.FeedScroll({315, 560}, 2.0f);
    Frames(1);
    EXPECT_NEAR(scroll->offset(), 200.0f - 2 * scroll->scrollSensitivity, 0.01f);
    input.FeedScroll({315, 560}, 50.0f);
    Frames(1);
    EXPECT_EQ(scroll->offset(), 0.0f);
    input.FeedScroll({315, 560}, -500.0f);
    Frames(1);
    EXPECT_EQ(scroll->offset(), 2600.0f);
    // A wheel turn outside the view scrolls nothing.
    input.FeedScroll({20, 20}, 3.0f);
    Frames(1);
    EXPECT_EQ(scroll->offset(), 2600.0f);
}

TEST_F(Scrolling, AFlingCarriesOnAndSlowsDown) {
    Drag({315, 400}, {315, 700}, 5);  // 300 px in 5 frames
    const float released = scroll->offset();
    const float speed = scroll->velocity();
    EXPECT_GT(speed, 1000.0f);
    Frames(10);
    EXPECT_GT(scroll->offset(), released + 50.0f);
    EXPECT_LT(scroll->velocity(), speed);
    Frames(600);
    EXPECT_EQ(scroll->velocity(), 0.0f);
    EXPECT_LE(scroll->offset(), 2600.0f);
}

TEST_F(Scrolling, ClippedButtonsAreNeitherHitNorClicked) {
    // Cell 5 lies at 500..600 units below the view's top: outside the view, though on the screen.
    ScreenRect cell;
    ASSERT_TRUE(UiLayout::RectOf(*GameObject::Find("Cell5"), cell));
    const Vec2 at{315, (cell.min.y + cell.max.y) / 2};
    ASSERT_LT(at.y, 360.0f);
    EXPECT_EQ(UiLayout::TargetAt(at), nullptr);
    Tap(at);
    EXPECT_TRUE(clicked.empty());
}

TEST(BoundCalls, SwitchOperationsGetTheirArgument) {
    struct Switch : Component {
        std::vector<bool> seen;
        void Set(bool on) { seen.push_back(on); }
    };
    BindableMethods::Add("Switch", "Set", &Switch::Set);
    const BindableMethods::Call* call = BindableMethods::Find("Switch", "Set");
    ASSERT_NE(call, nullptr);
    Switch s;
    PersistentCall on, off;
    on.boolArgument = true;
    (*call)(s, on);
    (*call)(s, off);
    EXPECT_EQ(s.seen, (std::vector<bool>{true, false}));
}
