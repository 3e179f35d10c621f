// The editor's state across scene loads and the test play of the edited stage.
#include "editor/EditorSession.h"

#include <memory>

#include "editor/CStageTestPlay.h"
#include "game_flow/CSaveData.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"

namespace editor {

using namespace engine;

namespace {
// Lends the edited stage to the game's own catalogue and save singleton for a test play, then
// takes both back. StartTestPlay shelves the stage list, swaps in a template built from the
// model's data, borrows the save and loads the game scene; EndTestPlay undoes this and loads the
// editor scene. The shelved copies sit in the one static session, which outlives both scene loads.
constexpr const char* kSessionObject = "StageEditSession";
}

EditorSession& EditorSession::Get() {
    static EditorSession session;
    return session;
}

std::string EditorSession::StartTestPlay() {
    CParameter* catalogue = CParameter::FindOrMake();
    if (!catalogue || !model || stage < 1) return "No stage catalogue to play in";
    // Stages count from 1, the list from 0. With 5 stages in the catalogue, stage 6 has index 5
    // and is appended below; stage 7 has index 6 and is refused until stage 6 exists.
    const int index = stage - 1;
    // Only the stage right after the last one can be added for the play; others would leave a gap.
    if (index > catalogue->GetAllStageNum()) {
        const std::string why = "Stage " + std::to_string(stage) + " can be played once stage " + std::to_string(index) + " exists";
        Debug::Log("StageCreater: " + why);
        return why;
    }
    // Copied before the list grows, so putting it back also drops an entry added for the play.
    shelvedStages_ = catalogue->m_StageList;
    if (index == catalogue->GetAllStageNum()) catalogue->m_StageList.push_back(CParameter::StageData{});
    auto played = std::make_shared<Template>();
    played->path = "resources/Stage/Stage" + std::to_string(stage);
    played->root = model->Data();
    catalogue->m_StageList[static_cast<size_t>(index)].stageObject = played;
    catalogue->SetStageNo(index);
    BorrowSave();
    testPlaying_ = true;

    // A keeper left from an earlier play is used again, so plays don't pile up keepers.
    GameObject* keeper = GameObject::Find(kSessionObject);
    if (!keeper) {
        keeper = Engine::Current().CreateGameObject(kSessionObject);
        keeper->AddComponent<CStageTestPlay>();
        DontDestroyOnLoad(*keeper);
    }
    Debug::Log("StageCreater: test play of stage " + std::to_string(stage));
    Engine::Current().LoadScene("B_Game");
    return {};
}

void EditorSession::EndTestPlay() {
    // A second call must stop here: the shelved list is empty by then and would wipe the
    // catalogue.
    if (!testPlaying_) return;
    testPlaying_ = false;
    if (CParameter* catalogue = CParameter::FindOrMake()) {
        catalogue->m_StageList = std::move(shelvedStages_);
        catalogue->SetStageNo(stage - 1);  // stage 1 when the edited stage is not in the catalogue
    }
    shelvedStages_.clear();
    ReturnSave();
    Debug::Log("StageCreater: back to editing stage " + std::to_string(stage));
    Engine::Current().LoadScene("StageCreater");
}

void EditorSession::BorrowSave() {
    CSaveData* save = CSaveData::Instance();
    // Remembered so that ReturnSave does not put an empty record into a singleton that appeared
    // only later.
    borrowedSave_ = save != nullptr;
    if (!save) return;
    shelvedRecord_ = save->m_SaveData;
    shelvedSavePath_ = save->m_SaveDataPath;
    save->m_SaveDataPath = AppPaths::persistentDataPath() + "/" + kScratchSaveFile;
}

void EditorSession::ReturnSave() {
    CSaveData* save = CSaveData::Instance();
    if (borrowedSave_ && save) {
        save->m_SaveData = std::move(shelvedRecord_);
        save->m_SaveDataPath = shelvedSavePath_;
    }
    borrowedSave_ = false;
    shelvedRecord_.reset();
}

}  // namespace editor
