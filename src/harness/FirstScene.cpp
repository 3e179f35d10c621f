// Loading the first scene and choosing its stage.
#include "harness/FirstScene.h"

#include "editor/EditorSession.h"
#include "game_flow/CParameter.h"
#include "game_flow/SaveRecordStart.h"
#include "platform/core/Log.h"

std::optional<std::string> StartFirstScene(engine::Engine& engine, const std::string& scene, int stage) {
    if (!engine.LoadSceneNow(scene)) return "no scene named " + scene;
    // The record is read before the catalogue is made, so the catalogue holds the saved stars and
    // sizes the record to the stages; the title does this itself on its first frame.
    if (scene != "B_Title" || stage > 0) StartSaveRecord(nullptr, std::nullopt);
    if (stage > 0 && scene == "StageCreater") {
        // The editor opens any stage, also one that is not made yet.
        editor::EditorSession::Get().stage = stage;
    } else if (stage > 0) {
        // As stage select does: the catalogue's current stage, with its goal preview due.
        CParameter* catalogue = CParameter::FindOrMake();
        if (!catalogue || catalogue->GetAllStageNum() == 0) return "there are no stages";
        if (stage > catalogue->GetAllStageNum())
            return "there is no stage " + std::to_string(stage) + "; the last stage is " +
                   std::to_string(catalogue->GetAllStageNum());
        if (!catalogue->GetStageData(stage - 1)->bSelect)
            engine::Debug::LogWarning("Stage " + std::to_string(stage) +
                                      " is not unlocked in this save; --stage starts it all the same");
        catalogue->SetStageNo(stage - 1);
    }
    return std::nullopt;
}
