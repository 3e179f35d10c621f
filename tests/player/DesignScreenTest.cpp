// One measure of a drag on every screen: a drag of the same share of the design screen fitted in
// the real one launches alike (power and direction) whatever the screen's size or shape, and the
// first stage's hand slides as far as the drag it teaches, on the same measure.
#include "game_flow/CTutorial_Stage1_Arrow.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiLayout.h"
#include "support/PlayFixture.h"
#include "services/DesignScreen.h"

using namespace engine;

namespace {
struct Size {
    int width, height;
    float scale;  // screen pixels per design pixel
};
const Size kSizes[] = {
    {630, 1120, 1.0f}, {360, 640, 360.0f / 630.0f}, {1170, 2080, 1170.0f / 630.0f},  // the design's shape
    {720, 1560, 720.0f / 630.0f}, {1170, 2532, 1170.0f / 630.0f},                     // taller phones
    {1280, 720, 720.0f / 1120.0f}, {900, 1120, 1.0f},                                  // resized windows
};

class DesignScreenTest : public test::PlayFixture {
protected:
    ~DesignScreenTest() override { Screen::SetSize(630, 1120); }
};
}  // namespace

TEST_F(DesignScreenTest, ADragOfTheSameShareLaunchesAlikeOnEveryScreen) {
    for (const Size& size : kSizes) {
        Screen::SetSize(size.width, size.height);
        EXPECT_FLOAT_EQ(DesignScreen::Scale(), size.scale) << size.width << "x" << size.height;
        // The design screen's middle is the real screen's middle.
        const Vec2 middle(size.width / 2.0f, size.height / 2.0f);
        EXPECT_NEAR(glm::length(DesignScreen::FromScreen(middle) - Vec2(315, 560)), 0.0f, 0.01f);
        CPlayer* p = LoadGame();
        // 100 design pixels down and 50 left, from below the middle.
        const Vec2 from = middle - Vec2(0.0f, 150.0f * size.scale), to = from + Vec2(-50.0f, -100.0f) * size.scale;
        Touch(0, TouchPhase::Began, from);
        Touch(0, TouchPhase::Moved, to);
        EXPECT_NEAR(p->m_PowerVec.x, 1.5f, 1e-3f) << size.width << "x" << size.height;
        EXPECT_NEAR(p->m_PowerVec.y, 3.0f, 1e-3f) << size.width << "x" << size.height;
    }
}

TEST_F(DesignScreenTest, TheTutorialHandSlidesTheDragItTeaches) {
    for (const Size& size : kSizes) {
        Screen::SetSize(size.width, size.height);
        LoadGame(0);
        auto* t = GameObject::Find("Tutorial")->transform().GetChild(0)->gameObject().GetComponent<CTutorial_Stage1_Arrow>();
        ASSERT_TRUE(t && t->m_Hand);
        Frames(120, 0.02f);  // past the end of a slide: m_Offset went to its end
        float longest = 0.0f;
        for (int f = 0; f < 120; ++f, Frames(1, 0.02f)) longest = std::max(longest, glm::length(t->m_Offset));
        const float pixels = longest * UiLayout::ScaleOf(t->m_Hand->gameObject());
        EXPECT_NEAR(pixels / size.scale, glm::length(t->m_MoveOffset), 0.5f) << size.width << "x" << size.height;
    }
}
