// The title beyond the tap: counters, the skin table, placements per skin, the hanging character,
// the menus and the privacy-policy page.
#include <array>

#include "front_end/CSkinButtonCreater.h"
#include "front_end/CTitlePlayer.h"
#include "game_flow/CParameter.h"
#include "game_flow/CSaveData.h"
#include "support/GameFixture.h"
#include "platform/app/App.h"
#include "platform/core/Screen.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "player/ModelDataSetup.h"

using namespace engine;

namespace {
// Checks the title scene through the real component: each test loads B_Title, calls the handlers
// the buttons would call, and reads back label texts, active objects, transforms or the save file.
// Start loads the scene and runs one frame, so a save record, language override, physics or a
// resolution handler has to be in place before it. The tests share state through the parameter
// object and the save record, which the title reads when it starts. The fixture owns an App and
// makes it current for the length of one test.
class TitleMenus : public test::GameFixture {
protected:
    // The global pointer refers to a member of this fixture, so the destructor clears it before
    // that member goes away.
    TitleMenus() { App::SetCurrent(&app); }
    ~TitleMenus() override { App::SetCurrent(nullptr); }
    // The reference belongs to the scene just loaded; a test that loads the title again has to
    // look the component up anew.
    CTitlePlayer& Start() {
        eng.LoadSceneNow("B_Title");
        Frames(1);
        return *GameObject::Find("TitleCharacter")->GetComponent<CTitlePlayer>();
    }
    // Relies on Find passing over inactive objects. A misspelt path would also read as closed, so
    // a closed check means something only beside an open check of the same path.
    bool Active(const char* path) { return GameObject::Find(path) != nullptr; }
    App app;
};
}  // namespace

TEST_F(TitleMenus, StageSelectCountsStarsUpToTheFirstUnclearedStage) {
    CTitlePlayer& title = Start();
    // The sum stops at the first stage with 0 stars, but the percentage is taken of three stars
    // for every stage. {3, 3, 0, 3} gives 3 + 3 = 6 of 12, or 50.0%, with the last 3 left out; the
    // second case gives 13 of 30, or 43.3%.
    struct Case {
        std::vector<int> stars;
        const char* sum;
        const char* percent;
    } cases[] = {
        {{3, 3, 0, 3}, "6", "ACHIEVEMENT 50.0%"},
        {{3, 3, 3, 2, 2, 0, 0, 0, 0, 0}, "13", "ACHIEVEMENT 43.3%"},
        {{0, 3}, "0", "ACHIEVEMENT 0.0%"},
        {{3, 3, 3}, "9", "ACHIEVEMENT 100.0%"},
    };
    for (const Case& c : cases) {
        // The same title serves all cases and the list both grows and shrinks, so each click has
        // to count afresh.
        title.m_Parameter->m_StageList.resize(c.stars.size());
        for (size_t i = 0; i < c.stars.size(); ++i) title.m_Parameter->m_StageList[i].m_StarNum = c.stars[i];
        title.ClickStageSelect();
        EXPECT_EQ(title.m_AchievedStar->text, c.sum);
        EXPECT_EQ(title.m_AchievedPercent->text, c.percent);
        EXPECT_TRUE(Active("Canvas/MenuArea/StageSelectMenu"));
        EXPECT_TRUE(Active("Canvas/MenuBackGround"));
        title.ClickBackStageSelect();
        EXPECT_FALSE(Active("Canvas/MenuArea/StageSelectMenu"));
        EXPECT_FALSE(Active("Canvas/MenuBackGround"));
    }
}

TEST_F(TitleMenus, TheAchievementLineAndTheStarLabelsSpeakJapanese) {
    // Set before the scene loads, because the labels pick their language on their first frame.
    app.SetLanguageOverride("ja");
    CTitlePlayer& title = Start();
    title.m_Parameter->m_StageList.resize(4);
    // Stars 3, 3, 0, 3 again: 6 of 12 is 50.0%.
    for (int i = 0; i < 4; ++i) title.m_Parameter->m_StageList[static_cast<size_t>(i)].m_StarNum = i == 2 ? 0 : 3;
    title.ClickStageSelect();
    Frames(1);  // the labels switch on their first frame
    EXPECT_EQ(title.m_AchievedPercent->text, "達成率 50.0%");
    EXPECT_EQ(GameObject::Find("Canvas/MenuArea/StageSelectMenu/AchievedStarLabel")->GetComponent<Text>()->text, "獲得したスター");
    EXPECT_EQ(GameObject::Find("Canvas/TitlePanel/StarBoxLabel")->GetComponent<Text>()->text, "使えるスター");
}

TEST_F(TitleMenus, ASkinTableOfAnotherSizeIsResizedAndWrittenBack) {
    // Two flags stand where the game has 20 skins, and skin 0 is marked as not owned.
    WriteSave(R"({"m_HaveStar":4,"m_SkinNum":2,"m_StageNum":0,"m_BGMOp":1,"m_SEOp":0,"m_SkinFlag":[0,1],"m_StageStarNum":[]})");
    Start();
    const std::string saved = ReadFile(SavePath());
    // The closing comma keeps 20 from matching a longer number such as 200.
    EXPECT_NE(saved.find(R"("m_HaveStar":4,"m_SkinNum":20,)"), std::string::npos) << saved;
    // Flag 1 is kept from the old table, flag 0 is forced to 1, and the 18 added entries are 0.
    EXPECT_NE(saved.find(R"("m_SkinFlag":[1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0])"), std::string::npos) << saved;
}

TEST_F(TitleMenus, AMatchingSkinTableIsWrittenBackUnchanged) {
    std::string stars;
    for (int i = 0; i < ShippedStages(); ++i) stars += i ? ",2" : "3";
    // Compared byte for byte below, so the field order, the lack of spaces and the final newline
    // must match what the game writes.
    const std::string record = R"({"m_HaveStar":9,"m_SkinNum":20,"m_StageNum":)" + std::to_string(ShippedStages()) +
                               R"(,"m_BGMOp":0,"m_SEOp":1,"m_SkinFlag":[1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1],"m_StageStarNum":[)" + stars + "]}\n";
    WriteSave(record);
    // Backdated by an hour so that a rewrite shows as a later time even where file times are
    // coarse.
    std::filesystem::last_write_time(SavePath(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = std::filesystem::last_write_time(SavePath());
    Start();
    EXPECT_GT(std::filesystem::last_write_time(SavePath()), before) << "written back";
    EXPECT_EQ(ReadFile(SavePath()), record);
}

TEST_F(TitleMenus, SkinFiveTurnsTheCharacterAndSkinOneKeepsTheTurn) {
    CTitlePlayer& title = Start();
    Transform& parent = *title.transform().parent();
    title.ClickModel(5);
    const Quat turned = parent.rotation();
    // Comparing a rotated point avoids comparing quaternion parts, which may differ in sign for
    // the same turn.
    const Vec3 probe{1, 2, 3};
    EXPECT_LT(glm::length(parent.position() - Vec3(0.2f, 2.9f, 0)), 1e-5f);
    EXPECT_LT(glm::length(turned * probe - QuatFromEuler({0, -90, 19}) * probe), 1e-4f);
    title.ClickModel(1);
    EXPECT_LT(glm::length(parent.position() - Vec3(0.6f, 2.9f, 0)), 1e-5f);
    // Exact equality, since skin 1 moves the parent but must leave its rotation alone.
    EXPECT_EQ(parent.rotation(), turned);
    EXPECT_EQ(title.m_Parameter->m_UseModelIndex, 1);
    EXPECT_EQ(title.m_SetUpScript->m_UseIndex, 1);
}

TEST_F(TitleMenus, TheCharacterHangsFromItsBarAndSwingsAtEachPush) {
    systems.EnablePhysics();
    CTitlePlayer& title = Start();
    ASSERT_TRUE(title.m_RootBody);
    EXPECT_FALSE(title.m_RootBody->isKinematic());
    const Vec3 bar = title.m_HangBar->transform().position();
    float lowest = 1e9f, highest = -1e9f;
    // The widest spread over 240 frames is measured, as a swing may well end where it began.
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        const float x = title.m_RootBody->transform().position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_GT(highest - lowest, 0.5f) << "the pushes swing the body";
    // Still held: the hips stay within the doll's reach of the bar.
    EXPECT_LT(glm::length(title.m_RootBody->transform().position() - bar), 1.2f);
}

TEST_F(TitleMenus, MenusOpenWithTheBackdropAndTheSkinMenuShowsTheStars) {
    WriteSave(R"({"m_HaveStar":17})");
    CTitlePlayer& title = Start();
    EXPECT_EQ(title.m_TitleStarNum->text, "17");
    title.ClickSkinMenu();
    EXPECT_TRUE(Active("Canvas/MenuArea/SkinMenu"));
    EXPECT_TRUE(Active("Canvas/MenuBackGround"));
    EXPECT_EQ(title.m_HaveStarNum->text, "17");
    // Opened on purpose, so that leaving the skin menu has a window to close.
    title.m_SkinButtonCreater->ShowBuyWindow();
    title.ClickBackSkinMenu();
    EXPECT_FALSE(Active("Canvas/MenuArea/SkinMenu"));
    EXPECT_FALSE(Active("Canvas/MenuBackGround"));
    // Asks the window's own flag: with its menu closed, a lookup by path would miss it either way.
    EXPECT_FALSE(title.m_SkinButtonCreater->m_SkinBuy->gameObject().activeSelf());
    title.ClickOptionMenu();
    EXPECT_TRUE(Active("Canvas/MenuArea/OptionMenu"));
    title.ClickOptionMenuBack();
    EXPECT_FALSE(Active("Canvas/MenuArea/OptionMenu"));
    EXPECT_FALSE(Active("Canvas/MenuBackGround"));
}

TEST_F(TitleMenus, ThePrivacyPolicyOpensInTheDeviceLanguage) {
    app.SetHeadless(true);
    CTitlePlayer& title = Start();
    for (const char* locale : {"ja_JP.UTF-8", "fr", "en-GB"}) {
        // Changed after the title has started, so the language must be read at each click.
        app.SetLanguageOverride(locale);
        title.ClickPrivacyPolicy();
        EXPECT_EQ(app.LastRequestedUrl(), std::string(locale).starts_with("ja") ? "https://flingdoll.example.org/privacy/ja/"
                                                                                : "https://flingdoll.example.org/privacy/");
    }
}

TEST_F(TitleMenus, TheChosenSkinSurvivesAReturnToTheTitle) {
    CTitlePlayer& title = Start();
    title.ClickModel(3);
    eng.LoadSceneNow("B_Title");
    Frames(1);
    CTitlePlayer& again = *GameObject::Find("TitleCharacter")->GetComponent<CTitlePlayer>();
    EXPECT_EQ(again.m_Parameter->m_UseModelIndex, 3);
    EXPECT_EQ(again.m_SetUpScript->m_UseIndex, 3);
    // 20 is the size of the skin table, not the worn skin 3, so the choice has to outlive the
    // scene without the save.
    EXPECT_EQ(CSaveData::Instance()->m_SaveData->m_SkinNum, 20) << "the record has no field for the worn skin";
}

TEST_F(TitleMenus, TheTitleAsksTheDesktopWindowForItsPhoneSizeEachTimeItIsMade) {
    std::vector<std::array<int, 3>> asked;
    Screen::SetResolutionHandler([&](int w, int h, bool full) { asked.push_back({w, h, full ? 1 : 0}); });
    Start();
    eng.LoadSceneNow("B_Game");
    Frames(1);
    eng.LoadSceneNow("B_Title");  // back to the title: asked again
    // The handler captures a local by reference and must be removed before that local ends.
    Screen::SetResolutionHandler(nullptr);
    // Exactly two requests, both windowed: loading the game scene in between adds none.
    EXPECT_EQ(asked, (std::vector<std::array<int, 3>>{{HeadlessGame::kScreenWidth, HeadlessGame::kScreenHeight, 0}, {HeadlessGame::kScreenWidth, HeadlessGame::kScreenHeight, 0}}));
}
