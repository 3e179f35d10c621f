// The title scene's controller: loads the save file, makes sure the catalogue exists, sizes the skin
// table, builds the stage and skin buttons, hangs the chosen skin's ragdoll from a bar and pushes it
// once a second, opens and closes the menus, and starts the game scene on a tap outside the controls.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Text.h"
#include "services/LocalizationText.h"

namespace engine {
class Animator;
class Puppet;
class RigidBody;
}  // namespace engine
class CParameter;
class CSkinButtonCreater;
class CStageButtonCreater;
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
    engine::Ref<engine::GameObject> m_SkinMenu, m_StageSelectMenu, m_OptionMenu;
    engine::Ref<CStageButtonCreater> m_StageButtonCreater;
    engine::Ref<CSkinButtonCreater> m_SkinButtonCreater;
    engine::Ref<engine::GameObject> m_MenuBackGround;
    engine::Ref<engine::Text> m_HaveStarNum, m_AchievedStar, m_AchievedPercent;
    engine::Ref<engine::Text> m_TitleStarNum;  // the owned stars on the title itself
    // The privacy-policy pages per device language; the first serves the languages without their own.
    std::vector<LocalizationText::TextInfo> m_PrivacyPolicyUrlList;
    // The bar the character hangs from; moved to the hand that holds it.
    engine::Ref<engine::GameObject> m_HangBar;
    // The achievement line per language; {0}: the percentage with one decimal.
    std::vector<LocalizationText::TextInfo> m_AchievementText;

    void ClickModel(int idx);
    void ClickSkinMenu();
    void ClickBackSkinMenu();
    void ClickStageSelect();
    void ClickBackStageSelect();
    void ClickOptionMenu();
    void ClickOptionMenuBack();
    void UpdateHaveStarText();
    void ClickPrivacyPolicy();

    // A desktop player's window is set to 630 x 1120, out of full screen.
    void Awake() override;
    void Start() override;
    void Update() override;

    static void Fields(engine::FieldList<CTitlePlayer>& f);

private:
    void LoadModel();
    void CharacterAdjust(int idx);
    void Hang();
    void ShowMenu(engine::GameObject* menu, bool show);
};
