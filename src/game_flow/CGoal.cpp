// Winning by the goal.
#include "game_flow/CGoal.h"

#include "game_flow/CGameManager.h"
#include "platform/core/Engine.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "player/CGrab.h"

using namespace engine;

// Turns the touch of a holding limb into a won attempt. Start registers the goal with the manager,
// where CGoalUI finds it, and prepares a hidden success effect for OnTriggerEnter to place and
// show. Separately, drawing by the main camera raises m_bDisp, which LateUpdate clears again.
void CGoal::Fields(FieldList<CGoal>& f) {
    f("m_bGoal", &CGoal::m_bGoal);
    f("m_GameManager", &CGoal::m_GameManager);
    f("m_SuccessEffect", &CGoal::m_SuccessEffect);
    f("m_InstanceEffect", &CGoal::m_InstanceEffect);
    f("m_bDisp", &CGoal::m_bDisp);
}

void CGoal::Start() {
    m_bGoal = false;
    if (GameObject* gm = GameObject::Find("GameManager"))
        if ((m_GameManager = gm->GetComponent<CGameManager>())) m_GameManager->m_GoalObject = &gameObject();
    if (m_SuccessEffect) {
        GameObject* effect = SceneLoader::Instantiate(*m_SuccessEffect);
        effect->SetActive(false);
        m_InstanceEffect = effect;
    }
}

void CGoal::OnWillRenderObject() {
    Camera* cam = Camera::Current();
    if (cam && cam->gameObject().name == "Main Camera") m_bDisp = true;
}

void CGoal::OnTriggerEnter(Collider& other) {
    // m_bGoal keeps a second limb from loading the result scene twice; the later check on Result
    // keeps an attempt that has already ended from being won.
    if (!m_GameManager || m_bGoal) return;
    if (other.gameObject().tag != "Player") return;
    CGrab* grab = other.gameObject().GetComponent<CGrab>();
    if (!grab || !grab->grabbed) return;
    if (m_GameManager->m_Status == CGameManager::EnStatus::Result) return;
    m_bGoal = true;
    m_GameManager->m_Status = CGameManager::EnStatus::Result;
    m_GameManager->SetResultStatus(CGameManager::EnResult::Success);
    if (m_InstanceEffect) {
        m_InstanceEffect->transform().SetPosition(transform().position());
        m_InstanceEffect->SetActive(true);
    }
    // Additive loading keeps the finished stage and its effect in place beneath the result.
    Engine::Current().LoadScene("B_Result", LoadSceneMode::Additive);
}
