// The editor's state across scene loads and the test play of the edited stage.
#include "editor/EditorSession.h"

#include <memory>

#include "game_flow/CParameter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldList.h"
#include "platform/input/Input.h"

namespace editor {

using namespace engine;

namespace {
constexpr const char* kSessionObject = "StageEditSession";
}

EditorSession& EditorSession::Get() {
    static EditorSession session;
    return session;
}

std::string EditorSession::StartTestPlay() {
    CParameter* catalogue = CParameter::FindOrMake();
    if (!catalogue || !model || stage < 1) return "No stage catalogue to play in";
    auto played = std::make_shared<Template>();
    played->path = "resources/Stage/Stage" + std::to_string(stage);
    played->root = model->Data();
    const int index = stage - 1;
    appended_ = index >= catalogue->GetAllStageNum();
    if (appended_) {
        // Only the stage right after the last one can be borrowed; others would leave a gap.
        if (index != catalogue->GetAllStageNum()) {
            const std::string why = "Stage " + std::to_string(stage) + " can be played once stage " + std::to_string(index) + " exists";
            Debug::Log("StageCreater: " + why);
            appended_ = false;
            return why;
        }
        catalogue->m_StageList.push_back(CParameter::StageData{});
    }
    shelved_ = catalogue->m_StageList[static_cast<size_t>(index)].stageObject;
    catalogue->m_StageList[static_cast<size_t>(index)].stageObject = played;
    catalogue->SetStageNo(index);
    testPlaying_ = true;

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
    if (!testPlaying_) return;
    testPlaying_ = false;
    if (CParameter* catalogue = CParameter::FindOrMake()) {
        const size_t index = static_cast<size_t>(stage - 1);
        if (appended_ && catalogue->m_StageList.size() == index + 1) catalogue->m_StageList.pop_back();
        else if (index < catalogue->m_StageList.size()) catalogue->m_StageList[index].stageObject = shelved_;
        if (static_cast<int>(index) < catalogue->GetAllStageNum()) catalogue->SetStageNo(static_cast<int>(index));
        else catalogue->SetStageNo(0);
    }
    appended_ = false;
    shelved_.reset();
    Debug::Log("StageCreater: back to editing stage " + std::to_string(stage));
    Engine::Current().LoadScene("StageCreater");
}

void CStageTestPlay::Update() {
    EditorSession& session = EditorSession::Get();
    if (session.TestPlaying() && Input::GetKeyDown("Escape")) session.EndTestPlay();
}

void CStageTestPlay::Fields(engine::FieldList<CStageTestPlay>&) {}

}  // namespace editor
