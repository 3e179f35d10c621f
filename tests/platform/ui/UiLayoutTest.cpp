// Canvas scaling, anchor rectangles and which touch target a finger is over.
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "support/EngineFixture.h"

using namespace engine;

// Checks the layout arithmetic on plain numbers first, then the question of whether a finger is
// over the interface with a real canvas. In the first part anchors pick a point or span in the
// parent, and position, size and pivot place the child from there, with y growing upwards. The
// second part feeds touches, runs one frame and then changes the target between queries.
TEST(UiLayoutMaths, AnchorsPivotAndSize) {
    const ScreenRect parent{{0, 0}, {600, 1000}};
    struct Case {
        Vec2 amin, amax, pivot, pos, size, min, max;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 475}, {350, 525}},  // centred
        {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {30, -170}, {64, 96}, {298, 782}, {362, 878}},    // a HUD digit
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {590, 990}},              // stretched with a margin
        {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}, {540, 10}, {590, 60}},                   // bottom-right corner
    };
    for (const Case& c : cases) {
        // For the HUD digit the anchor is (300, 1000) and the offset moves the pivot to (330,
        // 830); half of 64 x 96 on each side gives 298..362 and 782..878. When stretched, the size
        // is added to the anchor span: 600 - 20 = 580 wide, so 10..590.
        const ScreenRect r = UiLayout::ChildRect(parent, c.amin, c.amax, c.pivot, c.pos, c.size);
        EXPECT_EQ(r.min, c.min);
        EXPECT_EQ(r.max, c.max);
    }
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale({630, 1120}, {630, 1120}, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale({1260, 2240}, {630, 1120}, 0.5f), 2.0f);
    // The width ratio is 2 and the height ratio 1; a match of 0 takes the width alone.
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale({1260, 1120}, {630, 1120}, 0.0f), 2.0f);
    // Expand keeps the whole reference on the screen: the narrower ratio wins.
    Canvas expand;
    // 1170 / 630 is about 1.86 and 2532 / 1120 about 2.26, so the width decides. In the landscape
    // case 1280 / 630 is about 2.03 against 1, so the height does.
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale({1170, 2532}, expand), 1170.0f / 630.0f);  // 9:19.5, by width
    EXPECT_FLOAT_EQ(UiLayout::CanvasScale({1280, 1120}, expand), 1.0f);             // landscape, by height
}

class UiTargets : public test::EngineFixture {};

TEST_F(UiTargets, OverUiFollowsTheFingerAndTheTouchTargetFlag) {
    Screen::SetSize(630, 1120);
    GameObject* canvas = eng.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = eng.CreateGameObject("Button", &canvas->transform());
    auto* rt = button->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 100};  // centred: 265..365 x 510..610
    Image* img = button->AddComponent<Image>();

    input.FeedTouch(0, TouchPhase::Began, {300, 560});
    input.FeedTouch(1, TouchPhase::Began, {20, 20});
    eng.Frame(0.016f);
    EXPECT_TRUE(UiLayout::IsPointerOverUi(0));
    EXPECT_FALSE(UiLayout::IsPointerOverUi(1));
    EXPECT_FALSE(UiLayout::IsPointerOverUi(7));  // no such finger
    img->raycastTarget = false;
    // No frame runs between the change and the query, so the flag must be read when asked, not
    // remembered from the last frame.
    EXPECT_FALSE(UiLayout::IsPointerOverUi(0));
    // Set back first, so that the last check fails or passes on the inactive object alone.
    img->raycastTarget = true;
    button->SetActive(false);
    EXPECT_FALSE(UiLayout::IsPointerOverUi(0));
}
