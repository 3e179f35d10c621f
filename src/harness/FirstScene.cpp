// Loading the first scene and choosing its stage.
#include "harness/FirstScene.h"

#include "editor/EditorSession.h"
#include "game_flow/CParameter.h"
#include "game_flow/SaveRecordStart.h"

std::optional<std::string> StartFirstScene(engine::Engine& engine, const std::string& scene, int stage) {
    if (!engine.LoadSceneNow(scene)) return "no scene named " + scene;
    if (scene != "B_Title") StartSaveRecord(nullptr, std::nullopt);
    if (stage > 0 && scene == "StageCreater") {
        // The editor opens any stage, also one that is not made yet.
        editor::EditorSession::Get().stage = stage;
    } else if (stage > 0) {
        // As stage select does: the catalogue's current stage, with its goal preview due.
        CParameter* catalogue = CParameter::FindOrMake();
        if (!catalogue || stage > catalogue->GetAllStageNum()) return "there is no stage " + std::to_string(stage);
        catalogue->SetStageNo(stage - 1);
    }
    return std::nullopt;
}
