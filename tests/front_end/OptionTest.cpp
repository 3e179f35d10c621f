// The options panel: indicators from the stored switches, switching through the bound buttons,
// and the file written when the panel closes.
#include "front_end/COption.h"
#include "platform/audio/AudioSource.h"
#include "front_end/CTitlePlayer.h"
#include "game_flow/CSaveData.h"
#include "support/GameFixture.h"
#include "platform/ui/Button.h"

using namespace engine;

namespace {
// Each test puts a save record on disk, loads the title scene over it and reaches the panel
// through the title player, so switches, indicators, live record and file can be compared.
class Options : public test::GameFixture {
protected:
    // The record has to be written before the scene loads. Open also sets title, so tests use
    // title only after it, and take a new reference from each Open because the scene is loaded
    // again.
    COption& Open(const std::string& record) {
        WriteSave(record);
        eng.LoadSceneNow("B_Title");
        Frames(1);
        title = GameObject::Find("TitleCharacter")->GetComponent<CTitlePlayer>();
        title->ClickOptionMenu();
        return *title->m_OptionMenu->GetComponent<COption>();
    }
    // A null indicator counts as off, so an expected false also holds for an unset one; an
    // expected true proves that it is set.
    static bool On(const Ref<GameObject>& indicator) { return indicator && indicator->activeSelf(); }
    // This is the record in memory. What has reached the disk is checked separately with ReadFile.
    CustomSaveData& Record() { return *CSaveData::Instance()->m_SaveData; }
    CTitlePlayer* title = nullptr;
};
}  // namespace

TEST_F(Options, IndicatorsShowTheStoredSwitches) {
    COption& o = Open(R"({"m_BGMOp":0,"m_SEOp":1})");
    EXPECT_FALSE(o.m_BGM);
    EXPECT_TRUE(o.m_SE);
    EXPECT_FALSE(On(o.m_BGM_On));
    EXPECT_TRUE(On(o.m_BGM_Off));
    EXPECT_TRUE(On(o.m_SE_On));
    EXPECT_FALSE(On(o.m_SE_Off));
    // The sound follows at once: the music source off, the effects source on.
    ASSERT_TRUE(o.m_SoundMgr);
    EXPECT_FALSE(o.m_SoundMgr->musicSource->enabled());
    EXPECT_TRUE(o.m_SoundMgr->efxSource->enabled());
    o.SwitchSE(false);
    EXPECT_FALSE(o.m_SoundMgr->efxSource->enabled());
}

TEST_F(Options, ATwoReadsAsOnAndIsWrittenBackAsOne) {
    COption& o = Open(R"({"m_BGMOp":2,"m_SEOp":2})");
    EXPECT_TRUE(o.m_BGM);
    EXPECT_TRUE(On(o.m_BGM_On));
    // Opening alone has already turned the 2 into 1 in memory, before the panel is closed.
    EXPECT_EQ(Record().m_BGMOp, 1);
    EXPECT_EQ(Record().m_SEOp, 1);
    title->ClickOptionMenuBack();
    EXPECT_NE(ReadFile(SavePath()).find(R"("m_BGMOp":1,"m_SEOp":1,)"), std::string::npos);
}

TEST_F(Options, SwitchingMusicOffIsStoredWhenThePanelCloses) {
    COption& o = Open(R"({"m_BGMOp":1,"m_SEOp":1})");
    GameObject::Find("Canvas/MenuArea/OptionMenu/BGMOff")->GetComponent<Button>()->Click();  // bound with false
    EXPECT_FALSE(o.m_BGM);
    EXPECT_TRUE(On(o.m_BGM_Off));
    EXPECT_EQ(Record().m_BGMOp, 0);
    // The file still holds the 1 that Open wrote, although the record in memory is already 0.
    EXPECT_NE(ReadFile(SavePath()).find(R"("m_BGMOp":1,)"), std::string::npos) << "not written until closed";
    title->ClickOptionMenuBack();
    EXPECT_NE(ReadFile(SavePath()).find(R"("m_BGMOp":0,"m_SEOp":1,)"), std::string::npos);
    // Opened again, the panel reads the record afresh.
    title->ClickOptionMenu();
    EXPECT_FALSE(o.m_BGM);
    GameObject::Find("Canvas/MenuArea/OptionMenu/BGMOn")->GetComponent<Button>()->Click();
    EXPECT_TRUE(o.m_BGM);
    EXPECT_EQ(Record().m_BGMOp, 1);
}

TEST_F(Options, TheDebugSwitchShowsOnlyInADebugBuildOrWhenAskedFor) {
    // The request is static and outlives the test, so a destructor withdraws it however the test
    // ends.
    struct Unask {
        ~Unask() { COption::AskForDebugSwitch(false); }
    } unask;
    for (const bool asked : {false, true}) {
        // Asked before Open, so that the panel opens with the request in place.
        COption::AskForDebugSwitch(asked);
        COption& o = Open(R"({"m_BGMOp":1,"m_SEOp":1})");
#ifdef NDEBUG
        // With NDEBUG the first pass expects the switch hidden and the second shown; without it
        // both expect it shown.
        EXPECT_EQ(On(o.m_DebugSwitch), asked);
#else
        EXPECT_TRUE(On(o.m_DebugSwitch));
#endif
        title->ClickOptionMenuBack();
    }
}

TEST_F(Options, TheDebugUnlockChangesNothing) {
    struct Unask {
        ~Unask() { COption::AskForDebugSwitch(false); }
    } unask;
    COption::AskForDebugSwitch(true);
    // The two switches differ, so an unlock that set both alike would show up below.
    COption& o = Open(R"({"m_BGMOp":1,"m_SEOp":0})");
    // Taken after opening, so the comparison at the end covers the press alone.
    const std::string before = ReadFile(SavePath());
    GameObject::Find("Canvas/MenuArea/OptionMenu/DebugSwitch/DebugAllUnlockOn")->GetComponent<Button>()->Click();
    EXPECT_FALSE(COption::IsAllUnlcok());
    EXPECT_FALSE(On(o.m_DebugAllUnclock_On));
    EXPECT_TRUE(On(o.m_DebugAllUnclock_Off));
    EXPECT_EQ(Record().m_BGMOp, 1);
    EXPECT_EQ(Record().m_SEOp, 0);
    EXPECT_EQ(ReadFile(SavePath()), before);
}
