// A test play from the stage editor wins stars on a scratch copy of the progress: the player's save
// file and the record in memory are as they were when the editor is back.
#include <filesystem>

#include "editor/EditorSession.h"
#include "support/AdsDoubles.h"
#include "game_flow/CGameManager.h"
#include "game_flow/CMission.h"
#include "game_flow/CParameter.h"
#include "game_flow/CSaveData.h"
#include "support/GameFixture.h"
#include "game_flow/SaveRecordStart.h"
#include "player/CPlayer.h"

using namespace engine;

namespace {
class EditorTestPlay : public test::GameFixture {
protected:
    EditorTestPlay() {
        editor::EditorSession& session = editor::EditorSession::Get();
        session.stage = 1;
        session.model.reset();
        session.selected = -1;
    }
};
}  // namespace

TEST_F(EditorTestPlay, StarsWonInATestPlayNeverReachThePlayersSave) {
    const std::string saved = R"({"m_HaveStar":4,"m_StageNum":3,"m_StageStarNum":[2,0,0]})";
    WriteSave(saved);
    ASSERT_TRUE(eng.LoadSceneNow("StageCreater"));
    StartSaveRecord(nullptr, std::nullopt);  // as a start straight into the editor does
    Frames(1);
    const std::string before = ReadFile(SavePath());
    editor::EditorSession& session = editor::EditorSession::Get();
    ASSERT_TRUE(session.model.has_value());
    ASSERT_EQ(session.StartTestPlay(), "");
    Frames(1);
    ASSERT_NE(GameObject::Find("GameManager"), nullptr) << "the game scene plays the edited stage";
    test::ScriptedAds::Replace();
    Frames(1);

    // The stage is won with three stars; the result screen records them as it does in the game.
    auto* gm = GameObject::Find("GameManager")->GetComponent<CGameManager>();
    gm->m_Player->m_OperationCount = 2;
    gm->m_Status = CGameManager::EnStatus::Result;
    gm->m_ResultStatus = CGameManager::EnResult::Success;
    gm->GetStageMission()->m_Mission[0].StarNum = 3;
    ASSERT_TRUE(eng.LoadSceneNow("B_Result", LoadSceneMode::Additive));
    Frames(200);
    const std::string scratch = data.str() + "/" + editor::EditorSession::kScratchSaveFile;
    ASSERT_TRUE(std::filesystem::exists(scratch)) << "the result screen saved, into the scratch file";
    EXPECT_NE(ReadFile(scratch).find(R"("m_StageStarNum":[3,0,0,)"), std::string::npos) << ReadFile(scratch);
    EXPECT_EQ(ReadFile(SavePath()), before);

    session.EndTestPlay();
    Frames(2);
    ASSERT_NE(eng.FindScene("StageCreater"), nullptr);
    CSaveData* save = CSaveData::Instance();
    ASSERT_TRUE(save && save->m_SaveData);
    EXPECT_EQ(save->m_SaveDataPath, SavePath());
    EXPECT_EQ(save->m_SaveData->m_HaveStar, 4);
    std::vector<int32_t> stars(static_cast<size_t>(ShippedStages()), 0);
    stars[0] = 2;
    EXPECT_EQ(save->m_SaveData->m_StageStarNum, stars);
    CParameter* catalogue = CParameter::FindOrMake();
    EXPECT_EQ(catalogue->GetStarNum(0), 2);
    EXPECT_FALSE(catalogue->GetStageData(2)->bSelect) << "the test play's unlock is gone with it";
    ASSERT_TRUE(save->Save());
    EXPECT_EQ(ReadFile(SavePath()), before) << "a later save writes the player's own progress";
}
