// Title start-up and the tap that starts the current stage.
#include "front_end/CTitlePlayer.h"

#include "game_flow/CParameter.h"
#include "game_flow/CSaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/ui/UiLayout.h"
#include "player/ModelDataSetup.h"

using namespace engine;

void CTitlePlayer::Start() {
    Debug::Log("TitlePlayer start");
    m_TouchIdx = -1;
    CSaveData* save = CSaveData::Instance();
    if (save)
        save->Load();

    GameObject* gp = nullptr;
    m_Parameter = CParameter::FindOrMake(&gp);
    m_GameParameter = gp;

    if (save && save->m_SaveData) {
        const int models = m_SetUpScript ? static_cast<int>(m_SetUpScript->m_ModelDataList.size()) : 0;
        if (save->m_SaveData->m_SkinNum != models)
            save->m_SaveData->SkinInit(models);
        save->Save();
    }
}

void CTitlePlayer::Update() {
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
    f("m_SetUpScript", &CTitlePlayer::m_SetUpScript)("m_fTime", &CTitlePlayer::m_fTime)(
        "m_TouchIdx", &CTitlePlayer::m_TouchIdx)("m_Parameter", &CTitlePlayer::m_Parameter)(
        "m_GameParameter", &CTitlePlayer::m_GameParameter)("m_SkinMenu", &CTitlePlayer::m_SkinMenu)(
        "m_StageSelectMenu", &CTitlePlayer::m_StageSelectMenu)("m_OptionMenu", &CTitlePlayer::m_OptionMenu)(
        "m_MenuBackGround", &CTitlePlayer::m_MenuBackGround)("m_HaveStarNum", &CTitlePlayer::m_HaveStarNum)(
        "m_AchievedStar", &CTitlePlayer::m_AchievedStar)("m_AchievedPercent", &CTitlePlayer::m_AchievedPercent);
}
