// The first stage's tutorial on the shipped game scene: two loops in step at the character's place
// on screen, switched off by the first launch and by nothing else.
#include "support/AdsDoubles.h"
#include "game_flow/CTutorial.h"
#include "game_flow/CTutorial_Stage1_Arrow.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiLayout.h"
#include "support/PlayFixture.h"

using namespace engine;

namespace {
class Tutorial : public test::PlayFixture {
protected:
    CTutorial_Stage1_Arrow* Load() {
        player = LoadGame(0);
        tutorial = GameObject::Find("Tutorial")->transform().GetChild(0);
        return tutorial->gameObject().GetComponent<CTutorial_Stage1_Arrow>();
    }
    CPlayer* player = nullptr;
    Transform* tutorial = nullptr;
};
}  // namespace

TEST_F(Tutorial, ArrowAndHandLoopInStepAtTheCharacter) {
    CTutorial_Stage1_Arrow* t = Load();
    ASSERT_TRUE(tutorial->gameObject().activeSelf());
    const int step = static_cast<int>(std::lround(t->m_AnimSpeed / 0.02f));  // frames of one step, about
    auto run = [&](auto done) {
        for (int f = 0; f < 2 * step && !done(); ++f) Frames(1, 0.02f);
        return done();
    };
    for (int loop = 0; loop < 2; ++loop) {
        SCOPED_TRACE(loop);
        // Step A ends for both in the same frame: the arrow full, the hand at the end of its slide, opaque.
        ASSERT_TRUE(run([&] { return t->m_Arrow->fillAmount >= 1.0f; }));
        EXPECT_EQ(t->m_Offset, t->m_MoveOffset);
        EXPECT_FLOAT_EQ(t->m_Arrow->color.a, 1.0f);
        EXPECT_FLOAT_EQ(t->m_Hand->color.a, 1.0f);
        // Step B: both fade together.
        ASSERT_TRUE(run([&] { return t->m_Arrow->color.a < 1.0f; }));
        for (int f = 0; f < step / 2; ++f, Frames(1, 0.02f)) ASSERT_FLOAT_EQ(t->m_Arrow->color.a, t->m_Hand->color.a);
        // Both start over in the same frame: an empty arrow, the hand back at the root, opaque again.
        ASSERT_TRUE(run([&] { return t->m_Arrow->fillAmount < 1.0f; }));
        EXPECT_LT(t->m_Arrow->fillAmount, 0.1f);
        EXPECT_LT(glm::length(t->m_Offset), 0.1f * glm::length(t->m_MoveOffset));
        EXPECT_FLOAT_EQ(t->m_Arrow->color.a, 1.0f);
        EXPECT_FLOAT_EQ(t->m_Hand->color.a, 1.0f);
    }
    // Kept at the character's screen position, the hand offset from it.
    const Vec3 p = Camera::main()->WorldToScreenPoint(player->transform().position() + t->m_PlayerOffset);
    Vec2 root;
    ASSERT_TRUE(UiLayout::PivotOf(t->m_Rect->gameObject(), root));
    EXPECT_NEAR(root.x, p.x, 0.01f);
    EXPECT_NEAR(root.y, p.y, 0.01f);
    const Vec2 hand = t->m_Hand->gameObject().GetComponent<RectTransform>()->anchoredPosition;
    const Vec3 expected = Vec3(t->m_Rect->anchoredPosition, 0.0f) + t->m_HandOffset + t->m_Offset;
    EXPECT_NEAR(hand.x, expected.x, 0.01f);
    EXPECT_NEAR(hand.y, expected.y, 0.01f);
}

TEST_F(Tutorial, TheFirstLaunchSwitchesItOffAndAnAbandonedDragDoesNot) {
    Load();
    Frames(30, 0.02f);  // past the limbs' wait after the start
    // A drag given up: cancelled, nothing launches.
    Touch(0, TouchPhase::Began, {315, 700}, 2);
    Touch(0, TouchPhase::Moved, {300, 500}, 2);
    Touch(0, TouchPhase::Canceled, {300, 500}, 30);
    EXPECT_NE(player->m_Status, CPlayer::EnStatus::Move);
    EXPECT_TRUE(tutorial->gameObject().activeSelf());
    // A launch: the tutorial goes in the frame after the character flies.
    Touch(0, TouchPhase::Began, {315, 700}, 2);
    Touch(0, TouchPhase::Moved, {300, 500}, 2);
    Touch(0, TouchPhase::Ended, {300, 500}, 0);
    int frames = 0;
    while (player->m_Status != CPlayer::EnStatus::Move && frames++ < 60) Frames(1, 0.02f);
    ASSERT_EQ(player->m_Status, CPlayer::EnStatus::Move);
    Frames(1, 0.02f);
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
}

TEST_F(Tutorial, SwitchOnlyTouchesAChildThatExists) {
    GameObject* root = eng.CreateGameObject("Tutorials");
    auto* sw = root->AddComponent<CTutorial>();
    for (const char* n : {"t0", "t1", "t2"}) eng.CreateGameObject(n, &root->transform())->SetActive(false);
    auto actives = [&] {
        std::string s;
        for (int i = 0; i < 3; ++i) s += root->transform().GetChild(i)->gameObject().activeSelf() ? '1' : '0';
        return s;
    };
    sw->TutorialActive(5, true);
    sw->TutorialActive(-1, true);
    EXPECT_EQ(actives(), "000");
    sw->TutorialActive(2, true);
    EXPECT_EQ(actives(), "001");
    sw->TutorialActive(2, false);
    EXPECT_EQ(actives(), "000");
}

TEST_F(Tutorial, TheHandStopsShortOfABannerAtTheBottom) {
    struct Case {
        int banner;    // -1 none, 0 top, 1 bottom
        float height;  // px
    };
    for (const Case c : {Case{-1, 0.0f}, Case{1, 150.0f}, Case{1, 190.0f}, Case{0, 190.0f}}) {
        SCOPED_TRACE(testing::Message() << "banner " << c.banner << ", " << c.height << " px");
        CTutorial_Stage1_Arrow* t = Load();
        test::ScriptedAds* ads = test::ScriptedAds::Replace();
        ads->m_IsBanner = c.banner >= 0;
        ads->m_BannerPosition = c.banner;
        ads->m_fBannerHeight = c.height;
        for (int f = 0; f < 200 && t->m_Offset != t->m_MoveOffset; ++f) Frames(1, 0.02f);
        ASSERT_EQ(t->m_Offset, t->m_MoveOffset);
        ScreenRect end;
        ASSERT_TRUE(UiLayout::RectOf(t->m_Hand->gameObject(), end));
        const float start = t->m_Rect->anchoredPosition.y + t->m_HandOffset.y;  // layout units, before the slide
        const float slid = start - t->m_Hand->gameObject().GetComponent<RectTransform>()->anchoredPosition.y;
        if (c.banner == 1) {
            EXPECT_GE(end.min.y, c.height);
            EXPECT_GT(slid, 0.0f);
            EXPECT_LT(slid, -t->m_MoveOffset.y);
        } else {
            EXPECT_NEAR(slid, -t->m_MoveOffset.y, 0.5f);  // the whole slide (the doll sways a little)
        }
    }
}
