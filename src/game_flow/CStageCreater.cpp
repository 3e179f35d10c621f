// Finds the character, reloads the authoring scene in the background on R.
#include "game_flow/CStageCreater.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "player/CPlayer.h"

using namespace engine;

void CStageCreater::Start() {
    if (GameObject* p = GameObject::Find("Player"))
        m_Player = p->GetComponent<CPlayer>();
}

void CStageCreater::Update() {
    if (Input::GetKeyDown("R"))
        Engine::Current().LoadSceneAsync("StageCreater");
}

void CStageCreater::Fields(FieldList<CStageCreater>& f) {
    f("m_Player", &CStageCreater::m_Player);
}
