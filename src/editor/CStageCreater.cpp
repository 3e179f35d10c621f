// Finds the character, runs the stage editor, reloads the authoring scene in the background on R.
#include "editor/CStageCreater.h"

#include "platform/core/Engine.h"
#include "platform/data/FieldList.h"
#include "platform/input/Input.h"
#include "player/CPlayer.h"

using namespace engine;

// Opens the stage editor once at start, then hands it each frame's update and the toolbar's
// clicks. Without a "Player" object the editor still opens.
void CStageCreater::Start() {
    if (GameObject* p = GameObject::Find("Player"))
        m_Player = p->GetComponent<CPlayer>();
    m_Editor.Open();
}

void CStageCreater::Update() {
    if (Input::GetKeyDown("R")) {
        Engine::Current().LoadSceneAsync("StageCreater");
        // Skips the editor on the frame that asks for the reload.
        return;
    }
    m_Editor.Update();
}

void CStageCreater::ClickTool(int tool) {
    m_Editor.ChooseTool(tool);
}

void CStageCreater::ClickAction(int action) {
    // Numbers outside Delete to Save are ignored, so new actions must lie between those two.
    if (action >= static_cast<int>(editor::Action::Delete) && action <= static_cast<int>(editor::Action::Save))
        m_Editor.Do(static_cast<editor::Action>(action));
}

void CStageCreater::Fields(FieldList<CStageCreater>& f) {
    f("m_Player", &CStageCreater::m_Player);
}

