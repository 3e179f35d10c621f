// The title scene's controller: loads the save file, makes sure the catalogue exists, sizes the skin
// table, and starts the game scene on a tap outside the controls.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/FieldList.h"
#include "platform/ui/Text.h"

namespace engine {
class Animator;
class Puppet;
class RigidBody;
}  // namespace engine
class CParameter;
class ModelDataSetup;

class CTitlePlayer : public engine::Behaviour {
public:
    engine::Ref<ModelDataSetup> m_SetUpScript;
    engine::Ref<engine::Puppet> m_Puppet;
    engine::Ref<engine::RigidBody> m_RootBody;
    float m_fTime = 0.0f;  // seconds since the last push
    int32_t m_TouchIdx = -1;  // the finger that may start the game
    engine::Ref<CParameter> m_Parameter;
    engine::Ref<engine::GameObject> m_GameParameter;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::GameObject> m_SkinMenu, m_StageSelectMenu, m_OptionMenu, m_MenuBackGround;
    engine::Ref<engine::Text> m_HaveStarNum, m_AchievedStar, m_AchievedPercent;

    void ClickModel(int idx);

    void Start() override;
    void Update() override;

    static void Fields(engine::FieldList<CTitlePlayer>& f);

private:
    void LoadModel();
    void CharacterAdjust(int idx);
};
