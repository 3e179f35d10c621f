// Title start-up and the tap that starts the current stage.
#include "front_end/CTitlePlayer.h"

#include "game_flow/CParameter.h"
#include "game_flow/SaveRecordStart.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/puppet/Puppet.h"
#include "platform/ui/UiLayout.h"
#include "player/ModelDataSetup.h"

using namespace engine;

void CTitlePlayer::LoadModel() {
    if (!m_SetUpScript || !m_Parameter) return;
    m_SetUpScript->m_UseIndex = m_Parameter->m_UseModelIndex;
    m_SetUpScript->TitleSetUp();
}

void CTitlePlayer::CharacterAdjust(int idx) {
    Transform* parent = transform().parent();
    if (!parent) return;
    struct Placement {
        Vec3 position;
        bool turn;
        Vec3 rotation;
    };
    const Placement standard{{0.4f, 2.5f, 0}, true, {0, 180, 19}};
    Placement p = standard;
    switch (idx) {
        case 1: case 2: p = {{0.6f, 2.9f, 0}, false, {}}; break;
        case 3: p = {{0.2f, 2.9f, 0}, true, {0, 180, 19}}; break;
        case 4: p = {{0.1f, 2.9f, 0}, true, {0, 180, 19}}; break;
        case 5: p = {{0.2f, 2.9f, 0}, true, {0, -90, 19}}; break;
        case 8: p = {{0.8f, 2.9f, 0}, false, {}}; break;
        case 9: p = {{0.4f, 2.9f, 0}, false, {}}; break;
        case 11: p = {{0.6f, 2.5f, 0}, false, {}}; break;
        case 12: p = {{0.5f, 2.9f, -1}, false, {}}; break;
        case 15: case 16: case 17: case 18: p = {{0.2f, 2.9f, 0}, false, {}}; break;
        default: break;
    }
    parent->SetPosition(p.position);
    if (p.turn) parent->SetEulerAngles(p.rotation);
}

void CTitlePlayer::ClickModel(int idx) {
    if (!m_Parameter) return;
    m_Parameter->m_UseModelIndex = idx;
    LoadModel();
    if (m_Puppet) {
        m_Puppet->pinWeight = 0.1f;
        m_Puppet->muscleSpring = 20.0f;
    }
    CharacterAdjust(m_Parameter->m_UseModelIndex);
    if (m_Puppet) {
        m_Puppet->solverIterationCount = 64;
        m_Puppet->SetStateAlive();
    }
    if (m_SkinMenu) m_SkinMenu->SetActive(false);
    if (m_MenuBackGround) m_MenuBackGround->SetActive(false);
}

void CTitlePlayer::Start() {
    Debug::Log("TitlePlayer start");
    m_TouchIdx = -1;
    GameObject* gp = nullptr;
    m_Parameter = StartSaveRecord(&gp, m_SetUpScript ? static_cast<int>(m_SetUpScript->m_ModelDataList.size()) : 0);
    m_GameParameter = gp;

    LoadModel();
    CharacterAdjust(m_Parameter ? m_Parameter->m_UseModelIndex : 0);
    if (m_Puppet) {
        m_Puppet->pinWeight = 0.1f;
        m_Puppet->muscleSpring = 20.0f;
        m_Puppet->SetStateAlive();
    }
}

void CTitlePlayer::Update() {
    m_fTime += Time::deltaTime();
    if (m_fTime > 1.0f) {
        m_fTime = 0.0f;
        if (m_RootBody) m_RootBody->AddForce({-Random::Range(20.0f, 50.0f), 0, 0}, ForceMode::Impulse);
    }
    if (m_Animator) m_Animator->SetEnabled(false);
    if (m_Puppet && m_Puppet->solverIterationCount > 24) m_Puppet->solverIterationCount = 24;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (UiLayout::IsPointerOverUi(t.fingerId))
            continue;
        if (t.phase == TouchPhase::Began && m_TouchIdx < 0)
            m_TouchIdx = t.fingerId;
        else if (t.phase == TouchPhase::Ended && t.fingerId == m_TouchIdx)
            Engine::Current().LoadScene("B_Game");
    }
}

void CTitlePlayer::Fields(FieldList<CTitlePlayer>& f) {
    f("m_SetUpScript", &CTitlePlayer::m_SetUpScript)("m_Puppet", &CTitlePlayer::m_Puppet)("m_RootBody", &CTitlePlayer::m_RootBody)(
        "m_Animator", &CTitlePlayer::m_Animator)("m_fTime", &CTitlePlayer::m_fTime)(
        "m_TouchIdx", &CTitlePlayer::m_TouchIdx)("m_Parameter", &CTitlePlayer::m_Parameter)(
        "m_GameParameter", &CTitlePlayer::m_GameParameter)("m_SkinMenu", &CTitlePlayer::m_SkinMenu)(
        "m_StageSelectMenu", &CTitlePlayer::m_StageSelectMenu)("m_OptionMenu", &CTitlePlayer::m_OptionMenu)(
        "m_MenuBackGround", &CTitlePlayer::m_MenuBackGround)("m_HaveStarNum", &CTitlePlayer::m_HaveStarNum)(
        "m_AchievedStar", &CTitlePlayer::m_AchievedStar)("m_AchievedPercent", &CTitlePlayer::m_AchievedPercent);
}
