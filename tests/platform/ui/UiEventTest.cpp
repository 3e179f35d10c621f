// Clicks: press and release by the same finger over the same button; listeners come and go; grids.
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Drives the UI through simulated touches and direct calls, checking button clicks, listener
// removal and grid placement. The fixture sets a 630 x 1120 screen and builds a canvas, and each
// test hangs its own objects under it. Touches go into the input, and a frame must run before
// their effect on the listeners' counters can be checked. The grid test reads rectangles straight
// from the layout instead.
class UiEvents : public test::EngineFixture {
protected:
    UiEvents() {
        Screen::SetSize(630, 1120);
        canvas = eng.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    Button* MakeButton(Vec2 at) {
        GameObject* go = eng.CreateGameObject("Button", &canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = {100, 100};
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }
    // Runs one frame per touch, so a press is handled before its release is fed.
    void Touch(int finger, TouchPhase phase, Vec2 at) {
        input.FeedTouch(finger, phase, at);
        Frames(1);
    }
    // Member initialisers run before the constructor body, so the UI is enabled before the canvas
    // is created.
    UiEventSystem& events = systems.EnableUi();
    GameObject* canvas;
};
}  // namespace

TEST_F(UiEvents, ClickNeedsPressAndReleaseOverTheSameButton) {
    Button* a = MakeButton({0, 0});      // around (315, 560)
    Button* b = MakeButton({0, -300});  // around (315, 260)
    int clicksA = 0, clicksB = 0;
    a->AddListener([&] { ++clicksA; });
    b->AddListener([&] { ++clicksB; });
    // The expected a and b are running totals, since the counters are not reset between steps.
    struct Step {
        int finger;
        Vec2 down, up;
        int a, b;
    } steps[] = {
        {0, {315, 560}, {320, 570}, 1, 0},  // a tap on a
        {0, {315, 560}, {315, 260}, 1, 0},  // pressed on a, lifted on b: nothing
        {1, {10, 10}, {315, 260}, 1, 0},    // pressed off any button: nothing
        {3, {315, 260}, {315, 260}, 1, 1},  // another finger taps b
    };
    for (const Step& s : steps) {
        Touch(s.finger, TouchPhase::Began, s.down);
        Touch(s.finger, TouchPhase::Ended, s.up);
        EXPECT_EQ(clicksA, s.a);
        EXPECT_EQ(clicksB, s.b);
    }
}

TEST_F(UiEvents, RemovedListenersAndDisabledButtonsHearNothing) {
    Button* a = MakeButton({0, 0});
    int first = 0, second = 0;
    const int id = a->AddListener([&] { ++first; });
    a->AddListener([&] { ++second; });
    a->RemoveListener(id);
    a->Click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    a->interactable = false;
    a->Click();
    // Made interactable again so that only the missing listeners can keep the last click silent.
    a->interactable = true;
    a->RemoveAllListeners();
    a->Click();
    EXPECT_EQ(second, 1);
}

TEST_F(UiEvents, GridPlacesActiveChildrenRowByRow) {
    GameObject* panel = eng.CreateGameObject("Panel", &canvas->transform());
    auto* rt = panel->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size make the panel fill the canvas, so cell
    // rectangles can be expected in screen coordinates.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->constraintCount = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(eng.CreateGameObject("c" + std::to_string(i), &panel->transform()));
        cells.back()->AddComponent<RectTransform>();
    }
    cells[1]->SetActive(false);  // left out: the others close up
    ScreenRect r;
    ASSERT_TRUE(UiLayout::RectOf(*cells[4], r));  // the fourth active cell: row 1, column 0
    // Rows count down from the top edge: row 1 starts one cell and one gap below 1120, spanning
    // 1000 to 1050.
    EXPECT_EQ(r.min, Vec2(0, 1120 - 50 - 20 - 50));
    EXPECT_EQ(r.max, Vec2(100, 1120 - 50 - 20));
    ASSERT_TRUE(UiLayout::RectOf(*cells[3], r));  // row 0, column 2
    // Two steps of cell plus gap: 2 * (100 + 10) = 220.
    EXPECT_EQ(r.min.x, 220.0f);
}
