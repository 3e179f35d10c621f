// Each button loads a scene alone, which removes the game scene and the result scene together.
#include "result/CResultButton.h"

#include "game_flow/CParameter.h"
#include "platform/core/Engine.h"
#include "platform/data/FieldList.h"

using namespace engine;

void CResultButton::Start() {
    if (GameObject* gp = GameObject::Find("GameParameter")) m_Parameter = gp->GetComponent<CParameter>();
}

void CResultButton::PushTitleButton() { Engine::Current().LoadScene("B_Title"); }

void CResultButton::PushRetryButton() { Engine::Current().LoadScene("B_Game"); }

void CResultButton::PushNextButton() {
    if (!m_Parameter) return;
    m_Parameter->NextState();
    Engine::Current().LoadScene("B_Game");
}

void CResultButton::Fields(engine::FieldList<CResultButton>& f) {
    f("m_Parameter", &CResultButton::m_Parameter);
}
