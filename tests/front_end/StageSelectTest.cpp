// Stage buttons: faces in turn, stars and locks from the catalogue, and a press that starts the stage;
// the title's grid of sixty scrolled to its last stage, clear of a banner, and fitting phone screens.
#include "front_end/COption.h"
#include "front_end/CSkinButtonCreater.h"
#include "front_end/CStageButtonCreater.h"
#include "front_end/CStageSelectBlock.h"
#include "front_end/CTitlePlayer.h"
#include "game_flow/CParameter.h"
#include "support/GameFixture.h"
#include "platform/app/App.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiLayout.h"
#include "services/Ads.h"

using namespace engine;

namespace {
// A catalogue of 12 shipped stages and a builder with 5 faces, under a canvas.
class StageButtons : public test::GameFixture {
protected:
    // Builds the least that the stage buttons need, without the title scene: a catalogue, a canvas
    // and a builder below it. No buttons exist yet, so a test first edits the catalogue and then
    // calls CreateStageButton.
    StageButtons() {
        GameObject* gp = eng.CreateGameObject("GameParameter");
        catalogue = gp->AddComponent<CParameter>();
        // Only the stage object is given. The other members keep their defaults, which leave a
        // stage locked and without stars, as stage 12 shows below.
        for (int n = 1; n <= 12; ++n) catalogue->m_StageList.push_back({Resources::Load("Stage/Stage" + std::to_string(n))});
        GameObject* canvas = eng.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* content = eng.CreateGameObject("Content", &canvas->transform());
        content->AddComponent<RectTransform>();
        creater = content->AddComponent<CStageButtonCreater>();
        creater->m_ButtonTemplate = Template::Load("templates/ui/StageButton");
        for (int k = 0; k < 5; ++k) creater->m_ButtonImage.push_back(Sprite::Load("sprites/stage_face_" + std::to_string(k) + ".png"));
    }
    // Stage numbers start at 1 and children at 0, so stage 7 is child 6. Valid only after
    // CreateStageButton has made that many buttons.
    CStageSelectBlock& Block(int stageNo) {
        return *creater->transform().GetChild(stageNo - 1)->gameObject().GetComponent<CStageSelectBlock>();
    }
    CParameter* catalogue;
    CStageButtonCreater* creater;
};
}  // namespace

TEST_F(StageButtons, FacesGoInTurnAndEachButtonShowsItsStage) {
    // Set before the buttons are made, so they are built from these values. Stages 1 and 2 are
    // open with 3 and 2 stars, and stage 3 is open with none.
    catalogue->m_StageList[0] = {catalogue->m_StageList[0].stageObject, true, false, 3, true};
    catalogue->m_StageList[1] = {catalogue->m_StageList[1].stageObject, true, false, 2, true};
    catalogue->m_StageList[2].bSelect = true;
    // Not cut down to 3: a count beyond the three slots shows none. This stage also stays locked.
    catalogue->m_StageList[3].m_StarNum = 7;  // out of range: no stars
    creater->CreateStageButton(12);
    ASSERT_EQ(creater->transform().childCount(), 12);
    for (int k = 0; k < 12; ++k) {
        GameObject& button = creater->transform().GetChild(k)->gameObject();
        EXPECT_EQ(button.name, "StageButton(Clone)" + std::to_string(k + 1));  // the instance name and the number
        // Five faces serve twelve buttons: the last has k = 11 and takes face 11 % 5 = 1.
        EXPECT_EQ(button.GetComponent<Image>()->sprite->path, "sprites/stage_face_" + std::to_string(k % 5) + ".png");
        EXPECT_EQ(Block(k + 1).m_TextPro->text, std::to_string(k + 1));
    }
    struct Case {
        int stage, starsShown;
        bool pressable;
    } cases[] = {{1, 3, true}, {2, 2, true}, {3, 0, true}, {4, 0, false}, {12, 0, false}};
    // The cases cover full, partial and no stars on open stages, then the bad count, then an entry
    // nobody touched.
    for (const Case& c : cases) {
        CStageSelectBlock& b = Block(c.stage);
        ASSERT_EQ(b.m_Star.size(), 3u);
        // Slots fill from the left: with 2 stars, slots 0 and 1 are active and slot 2 is not. The
        // size check above keeps the index in range.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b.m_Star[i]->gameObject().activeSelf(), i < c.starsShown) << c.stage;
        EXPECT_EQ(b.m_Button->interactable, c.pressable) << c.stage;
        // Child 2 of the button is active exactly when the button cannot be pressed.
        EXPECT_EQ(b.transform().GetChild(2)->gameObject().activeSelf(), !c.pressable) << "the lock badge";
        // A locked stage keeps its number and its star slots.
        EXPECT_TRUE(b.m_TextPro->gameObject().activeSelf());
    }
}

TEST_F(StageButtons, PressingStageSevenMakesIndexSixCurrentAndStartsTheGame) {
    catalogue->m_StageList[6].bSelect = true;
    creater->CreateStageButton(12);
    Block(7).m_Button->Click();
    EXPECT_EQ(catalogue->GetStageNo(), 6);
    EXPECT_TRUE(catalogue->IsShowGoal());
    // The press only asks for the scene; the change is looked for after a frame has run.
    Frames(1);
    EXPECT_EQ(eng.LoadedScenes().front()->name, "B_Game");
}

TEST_F(StageButtons, ALockedStageCannotBePressed) {
    creater->CreateStageButton(12);
    Block(5).m_Button->Click();
    // 0 is where the catalogue starts, so a press that got through would show as 4.
    EXPECT_EQ(catalogue->GetStageNo(), 0);
    Frames(1);
    // This fixture loads no scene itself, so the list may be empty and front() must not be called
    // on it.
    EXPECT_TRUE(eng.LoadedScenes().empty() || eng.LoadedScenes().front()->name != "B_Game");
}

namespace {
// The title scene over a catalogue of sixty stages, every one unlocked.
class SixtyStageSelect : public test::GameFixture {
protected:
    // UI input and the current App are set up before the title loads. The catalogue is made first
    // and kept across the load, so the title finds sixty stages in it. They share one stage
    // object, since only their number and state matter, and n % 4 gives them 0 to 3 stars.
    SixtyStageSelect() {
        systems.EnableUi();
        App::SetCurrent(&app);
        GameObject* gp = eng.CreateGameObject("GameParameter");
        DontDestroyOnLoad(*gp);
        catalogue = gp->AddComponent<CParameter>();
        for (int n = 1; n <= 60; ++n) catalogue->m_StageList.push_back({Resources::Load("Stage/Stage1"), true, false, n % 4, true});
        eng.LoadSceneNow("B_Title");
        Frames(1);
    }
    // Runs before the member app is destroyed, so the current pointer is never left on a dead
    // object.
    ~SixtyStageSelect() override { App::SetCurrent(nullptr); }
    // Press and release are fed in separate frames, so the UI handles each of them on its own. The
    // point is in screen pixels.
    void Tap(Vec2 at) {
        input.FeedTouch(0, TouchPhase::Began, at);
        Frames(1);
        input.FeedTouch(0, TouchPhase::Ended, at);
        Frames(1);
    }
    App app;
    CParameter* catalogue;
};
}  // namespace

TEST_F(SixtyStageSelect, TheGridScrolledToItsEndShowsTheLastStageAndStartsIt) {
    GameObject::Find("TitleCharacter")->GetComponent<CTitlePlayer>()->ClickStageSelect();
    Frames(2);
    GameObject* view = GameObject::Find("Canvas/MenuArea/StageSelectMenu/ScrollView");
    ASSERT_NE(view, nullptr);
    ScrollRect* scroll = view->GetComponent<ScrollRect>();
    Transform& content = scroll->content->transform();
    // An assertion, because GetChild(59) below relies on it.
    ASSERT_EQ(content.childCount(), 60);
    GameObject& first = content.GetChild(0)->gameObject();
    GameObject& last = content.GetChild(59)->gameObject();
    EXPECT_EQ(last.GetComponent<CStageSelectBlock>()->m_TextPro->text, "60");
    ScreenRect viewRect, lastRect;
    ASSERT_TRUE(UiLayout::RectOf(*view, viewRect));
    ASSERT_TRUE(UiLayout::RectOf(last, lastRect));
    // Screen y grows upwards, so "below the view" means that the button's top edge is lower than
    // the view's bottom edge.
    EXPECT_LT(lastRect.max.y, viewRect.min.y) << "sixty stages do not fit: the last is below the view";
    // With nothing to scroll, offset and maximum would both be 0 and the comparison after the
    // wheel would prove nothing.
    ASSERT_GT(scroll->MaxOffset(), 0.0f);

    // The pointer is put at the centre of the view, so the wheel acts on this scroll area. The
    // distance is meant to overshoot: the offset has to stop at its maximum.
    input.FeedScroll((viewRect.min + viewRect.max) * 0.5f, -1000.0f);  // the wheel turned far towards the user
    Frames(2);
    EXPECT_FLOAT_EQ(scroll->offset(), scroll->MaxOffset());
    // Read again, because scrolling has moved the button since the first reading.
    ASSERT_TRUE(UiLayout::RectOf(last, lastRect));
    EXPECT_GE(lastRect.min.y, viewRect.min.y) << "the whole last button is in the view";
    EXPECT_LE(lastRect.max.y, viewRect.max.y);
    ScreenRect firstRect;
    ASSERT_TRUE(UiLayout::RectOf(first, firstRect));
    EXPECT_GT(firstRect.min.y, viewRect.max.y) << "the first row has left the view at the top";

    // A real touch at the button's centre, so the hit test has to agree with the scrolled
    // position. Stage 60 is index 59.
    Tap((lastRect.min + lastRect.max) * 0.5f);
    EXPECT_EQ(catalogue->GetStageNo(), 59);
    Frames(1);
    EXPECT_EQ(eng.LoadedScenes().front()->name, "B_Game");
}

TEST_F(SixtyStageSelect, TheMenusStayClearOfABannerAtTheBottom) {
    Ads* ads = Ads::Instance();
    ASSERT_NE(ads, nullptr);
    // The banner's state is set by hand, which gives a known height of 90 without showing an
    // advertisement. A frame then runs before the menu opens, so the layout can take it into
    // account.
    ads->m_BannerPosition = 1;
    ads->m_fBannerHeight = 90.0f;
    ads->m_IsBanner = true;
    Frames(1);
    GameObject::Find("TitleCharacter")->GetComponent<CTitlePlayer>()->ClickStageSelect();
    Frames(2);
    for (const char* path : {"Canvas/MenuArea/StageSelectMenu", "Canvas/MenuArea/StageSelectMenu/ScrollView"}) {
        GameObject* menu = GameObject::Find(path);
        ASSERT_NE(menu, nullptr) << path;
        ScreenRect r;
        ASSERT_TRUE(UiLayout::RectOf(*menu, r)) << path;
        // min.y is the bottom edge; resting exactly on the banner's top at 90 is allowed.
        EXPECT_GE(r.min.y, 90.0f) << path << " reaches under the banner";
    }
}

TEST_F(SixtyStageSelect, EveryStageButtonAndEveryPanelFitsPhoneScreensFrom9By16To9By21) {
    // The screen size is shared by the whole process, so it is put back even when an assertion
    // leaves the test early.
    struct Restore {
        ~Restore() { Screen::SetSize(HeadlessGame::kScreenWidth, HeadlessGame::kScreenHeight); }
    } restore;
    const struct Size {
        // 630x1120, 360x640 and 1080x1920 are 9:16 and 1080x2520 is 9:21, with the others in
        // between. Small and large sizes of one shape are both there, since fitting must not
        // depend on the pixel count.
        int width, height;
    } sizes[] = {{630, 1120}, {360, 640}, {1080, 1920}, {390, 844}, {412, 915}, {1170, 2532}, {1080, 2520}};
    const auto inside = [](const ScreenRect& inner, const ScreenRect& outer) {
        // Allows for float rounding: an edge at -0.005 still counts as inside, one at -0.02 does
        // not.
        const float slack = 0.01f;  // px
        return inner.min.x >= outer.min.x - slack && inner.max.x <= outer.max.x + slack && inner.min.y >= outer.min.y - slack &&
               inner.max.y <= outer.max.y + slack;
    };
    for (const Size& s : sizes) {
        // Set before the load, so the scene is laid out for this size from its first frame.
        Screen::SetSize(s.width, s.height);
        eng.LoadSceneNow("B_Title");
        Frames(1);
        auto* title = GameObject::Find("TitleCharacter")->GetComponent<CTitlePlayer>();
        // Asked for so that the debug panel can be measured in a release build too; it must come
        // before the option menu opens. The request is withdrawn once the frame has run, before
        // the first assertion that could leave the loop.
        COption::AskForDebugSwitch(true);
        title->ClickStageSelect();
        title->ClickSkinMenu();
        title->ClickOptionMenu();
        // Opened directly, without pressing a skin, because only the size of the window matters
        // here.
        title->m_SkinButtonCreater->ShowBuyWindow();
        Frames(1);
        COption::AskForDebugSwitch(false);
        const ScreenRect screen{{0, 0}, {static_cast<float>(s.width), static_cast<float>(s.height)}};
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        for (const char* path : {"Canvas/MenuArea/StageSelectMenu", "Canvas/MenuArea/SkinMenu", "Canvas/MenuArea/SkinMenu/BuyWindow/Dialog",
                                 "Canvas/MenuArea/OptionMenu", "Canvas/MenuArea/OptionMenu/DebugSwitch", "Canvas/TitlePanel/StarBox",
                                 "Canvas/TitlePanel/StarBoxLabel", "Canvas/TitlePanel/StageSelectButton", "Canvas/TitlePanel/OptionButton"}) {
            GameObject* panel = GameObject::Find(path);
            ASSERT_NE(panel, nullptr) << path;
            ScreenRect r;
            ASSERT_TRUE(UiLayout::RectOf(*panel, r));
            EXPECT_TRUE(inside(r, screen)) << size << ": " << path << " leaves the screen";
        }
        // Every button of both grids lies across inside its scroll view (rows below scroll into it).
        for (const char* path : {"Canvas/MenuArea/StageSelectMenu/ScrollView", "Canvas/MenuArea/SkinMenu/ScrollView"}) {
            GameObject* view = GameObject::Find(path);
            ScreenRect viewRect;
            // The null check comes first, so RectOf is not reached with a missing view.
            ASSERT_TRUE(view && UiLayout::RectOf(*view, viewRect)) << path;
            EXPECT_TRUE(inside(viewRect, screen)) << size << ": " << path;
            Transform& content = view->GetComponent<ScrollRect>()->content->transform();
            // An empty grid would pass the loop below without checking a single button.
            ASSERT_GT(content.childCount(), 0);
            for (int i = 0; i < content.childCount(); ++i) {
                ScreenRect r;
                ASSERT_TRUE(UiLayout::RectOf(content.GetChild(i)->gameObject(), r));
                // Only x is compared, and without the slack used above.
                EXPECT_TRUE(r.min.x >= viewRect.min.x && r.max.x <= viewRect.max.x) << size << ": button " << i + 1 << " of " << path << " is cut off";
                if (i == 0) {
                    // Height is checked for the first button alone, with the grid still
                    // unscrolled; later rows may start below the view.
                    EXPECT_TRUE(inside(r, viewRect)) << size << ": the first row shows whole";
                }
            }
        }
    }
}
