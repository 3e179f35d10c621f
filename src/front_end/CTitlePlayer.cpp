// Title start-up, the hanging character, the menus and the tap that starts the current stage.
#include "front_end/CTitlePlayer.h"

#include <cstdio>
#include <vector>

#include "front_end/CSkinButtonCreater.h"
#include "front_end/CStageButtonCreater.h"
#include "game_flow/CParameter.h"
#include "game_flow/CSaveData.h"
#include "platform/anim/Animator.h"
#include "platform/app/App.h"
#include "platform/core/Screen.h"
#include "game_flow/SaveRecordStart.h"
#include "game_flow/WornSkin.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"
#include "platform/input/Input.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/puppet/Puppet.h"
#include "platform/ui/UiLayout.h"
#include "services/DesignScreen.h"
#include "player/ModelDataSetup.h"
#include "services/LocalizationText.h"

using namespace engine;

namespace {
// Runs the title screen: sets up the save record and the worn model, hangs the model by its right
// hand, builds the stage and skin buttons, and answers the menus. Choosing a model repeats the
// start-up path of loading, placing and hanging, in that order, because the bar is put where the
// hand ends up. m_Parameter links the parts: it holds the index of the model in use and gives the
// stages' stars. Update keeps the character swinging, and a finger that goes down and up outside
// the UI loads the game scene.
constexpr float kHangingDrag = 0.8f;  // 1/s, of every body of the hanging character
}  // namespace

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
    // Used for models without a case of their own, such as 0, 6 and 7.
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
    // Entries with turn false leave the parent's rotation as it is; their rotation value goes
    // unused.
    if (p.turn) parent->SetEulerAngles(p.rotation);
}

// The skin's root comes kinematic; the title's character hangs by its right hand from a fixed
// point instead, so the pushes swing it.
void CTitlePlayer::Hang() {
    if (!m_Puppet || !m_RootBody) return;
    // A kinematic body does not respond to forces, so the pushes from Update would not move it.
    m_RootBody->SetKinematic(false);
    // By name: a new skin's puppet has not listed its bodies yet. The air drag keeps the swing
    // below the bar.
    Transform* hand = nullptr;
    // The list works as a stack, so the whole tree below the root body is walked without
    // recursion, the root included. If several objects carry the hand's name, the last one reached
    // is used.
    std::vector<Transform*> open{&m_RootBody->transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        if (t->gameObject().name == "RightHand") hand = t;
        if (auto* body = t->gameObject().GetComponent<RigidBody>()) body->SetDrag(kHangingDrag, kHangingDrag);
        for (int c = 0; c < t->childCount(); ++c) open.push_back(t->GetChild(c));
    }
    if (!hand || !hand->gameObject().GetComponent<RigidBody>()) return;
    auto* joint = hand->gameObject().AddComponent<ConfigurableJoint>();
    // Locking the three linear axes fixes the hand's position; the angular motions are not locked
    // here, which leaves the body to swing around it.
    joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Locked;
    if (m_HangBar) m_HangBar->transform().SetPosition(hand->position());
}

void CTitlePlayer::ClickModel(int idx) {
    if (!m_Parameter) return;
    // The index is stored first because LoadModel and the placement below both read it from
    // m_Parameter.
    m_Parameter->m_UseModelIndex = idx;
    LoadModel();
    if (m_Puppet) {
        m_Puppet->pinWeight = 0.1f;
        m_Puppet->muscleSpring = 20.0f;
    }
    CharacterAdjust(m_Parameter->m_UseModelIndex);
    WornSkin::Remember(idx);
    Hang();
    if (m_Puppet) {
        // A higher count for the newly chosen model; Update brings it back down to 24.
        m_Puppet->solverIterationCount = 64;
        m_Puppet->SetStateAlive();
    }
    ClickBackSkinMenu();
}

void CTitlePlayer::ShowMenu(GameObject* menu, bool show) {
    if (menu) menu->SetActive(show);
    // The background is shared by the skin, stage and option menus, so closing one of them hides
    // it.
    if (m_MenuBackGround) m_MenuBackGround->SetActive(show);
}

void CTitlePlayer::ClickSkinMenu() {
    ShowMenu(m_SkinMenu.Get(), true);
    UpdateHaveStarText();
    if (m_SkinButtonCreater && m_Parameter) m_SkinButtonCreater->ShowWorn(m_Parameter->m_UseModelIndex);
}

void CTitlePlayer::ClickBackSkinMenu() {
    ShowMenu(m_SkinMenu.Get(), false);
    if (m_SkinButtonCreater) {
        // A purchase question may still be open when the menu closes, and its answers must not
        // stay on the buttons.
        m_SkinButtonCreater->ResetBuyEvent();
        m_SkinButtonCreater->HideBuyWindow();
    }
}

void CTitlePlayer::ClickStageSelect() {
    ShowMenu(m_StageSelectMenu.Get(), true);
    if (!m_Parameter) return;
    const int n = m_Parameter->GetAllStageNum();
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        const int stars = m_Parameter->GetStarNum(i);
        // Counting stops at the first stage with 0 stars, so the sum covers the unbroken run from
        // stage 0.
        if (stars == 0) break;
        sum += stars;
    }
    if (m_AchievedStar) m_AchievedStar->text = std::to_string(sum);
    if (m_AchievedPercent && n > 0) {
        // The full score is 3 stars a stage: 20 stars over 10 stages give 20 / 30 * 100, shown as
        // 66.7. The casts keep the division from truncating to 0.
        const float percent = static_cast<float>(sum) / static_cast<float>(3 * n) * 100.0f;
        char number[32];
        std::snprintf(number, sizeof number, "%.1f", static_cast<double>(percent));
        m_AchievedPercent->text = LocalizationText::FillIn(LocalizationText::Pick(m_AchievementText, "ACHIEVEMENT {0}%"), number);
    }
}

void CTitlePlayer::ClickBackStageSelect() { ShowMenu(m_StageSelectMenu.Get(), false); }
void CTitlePlayer::ClickOptionMenu() { ShowMenu(m_OptionMenu.Get(), true); }
void CTitlePlayer::ClickOptionMenuBack() { ShowMenu(m_OptionMenu.Get(), false); }

void CTitlePlayer::UpdateHaveStarText() {
    CSaveData* save = CSaveData::Instance();
    if (!save || !save->m_SaveData) return;
    for (Text* text : {m_HaveStarNum.Get(), m_TitleStarNum.Get()})
        if (text) text->text = std::to_string(save->m_SaveData->m_HaveStar);
}

void CTitlePlayer::ClickPrivacyPolicy() {
    App* app = App::Current();
    if (app) app->OpenURL(app->IsJapanese() ? m_PrivacyPolicyUrlJapanese : m_PrivacyPolicyUrl);
}

void CTitlePlayer::Awake() {
    if (App::IsDesktop()) Screen::SetResolution(static_cast<int>(DesignScreen::kWidth), static_cast<int>(DesignScreen::kHeight), false);
}

void CTitlePlayer::Start() {
    Debug::Log("TitlePlayer start");
    m_TouchIdx = -1;
    const int models = m_SetUpScript ? static_cast<int>(m_SetUpScript->m_ModelDataList.size()) : 0;
    GameObject* gp = nullptr;
    // Comes before the model and the buttons: LoadModel returns early without m_Parameter, and the
    // skin buttons read their ownership from the save record.
    m_Parameter = StartSaveRecord(&gp, models);
    m_GameParameter = gp;

    LoadModel();
    CharacterAdjust(m_Parameter ? m_Parameter->m_UseModelIndex : 0);
    Hang();
    if (m_Puppet) {
        m_Puppet->pinWeight = 0.1f;
        m_Puppet->muscleSpring = 20.0f;
        m_Puppet->SetStateAlive();
    }
    if (m_StageButtonCreater && m_Parameter) m_StageButtonCreater->CreateStageButton(m_Parameter->GetAllStageNum());
    // One button per entry of the model list, so a button's index is also the model index it
    // passes to ClickModel.
    if (m_SkinButtonCreater) m_SkinButtonCreater->CreateSkinButton(this, models);
    UpdateHaveStarText();
}

void CTitlePlayer::Update() {
    m_fTime += Time::deltaTime();
    // The timer restarts from 0 and drops the excess: with frames of 0.4 s the push comes at 1.2
    // s, not at 1.0.
    if (m_fTime > 1.0f) {
        m_fTime = 0.0f;
        if (m_RootBody) m_RootBody->AddForce({-Random::Range(20.0f, 50.0f), 0, 0}, ForceMode::Impulse);
    }
    if (m_Animator) m_Animator->SetEnabled(false);
    if (m_Puppet && m_Puppet->solverIterationCount > 24) m_Puppet->solverIterationCount = 24;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // A touch over the UI is left to the menus and neither starts nor ends a tap here.
        if (UiLayout::IsPointerOverUi(t.fingerId))
            continue;
        // Only a finger that goes down while none is followed (-1) is taken, so lifting a second
        // finger does not start the game.
        if (t.phase == TouchPhase::Began && m_TouchIdx < 0)
            m_TouchIdx = t.fingerId;
        else if (t.phase == TouchPhase::Ended && t.fingerId == m_TouchIdx)
            Engine::Current().LoadScene("B_Game");
    }
}

// Each entry pairs a member with the text name it goes by. The string is independent of the C++
// identifier, so the compiler does not notice when the two drift apart.
void CTitlePlayer::Fields(FieldList<CTitlePlayer>& f) {
    f("m_SetUpScript", &CTitlePlayer::m_SetUpScript);
    f("m_Puppet", &CTitlePlayer::m_Puppet);
    f("m_RootBody", &CTitlePlayer::m_RootBody);
    f("m_fTime", &CTitlePlayer::m_fTime);
    f("m_TouchIdx", &CTitlePlayer::m_TouchIdx);
    f("m_Parameter", &CTitlePlayer::m_Parameter);
    f("m_GameParameter", &CTitlePlayer::m_GameParameter);
    f("m_Animator", &CTitlePlayer::m_Animator);
    f("m_SkinMenu", &CTitlePlayer::m_SkinMenu);
    f("m_StageSelectMenu", &CTitlePlayer::m_StageSelectMenu);
    f("m_OptionMenu", &CTitlePlayer::m_OptionMenu);
    f("m_StageButtonCreater", &CTitlePlayer::m_StageButtonCreater);
    f("m_SkinButtonCreater", &CTitlePlayer::m_SkinButtonCreater);
    f("m_MenuBackGround", &CTitlePlayer::m_MenuBackGround);
    f("m_HaveStarNum", &CTitlePlayer::m_HaveStarNum);
    f("m_AchievedStar", &CTitlePlayer::m_AchievedStar);
    f("m_AchievedPercent", &CTitlePlayer::m_AchievedPercent);
    f("m_TitleStarNum", &CTitlePlayer::m_TitleStarNum);
    f("m_PrivacyPolicyUrlJapanese", &CTitlePlayer::m_PrivacyPolicyUrlJapanese);
    f("m_PrivacyPolicyUrl", &CTitlePlayer::m_PrivacyPolicyUrl);
    f("m_HangBar", &CTitlePlayer::m_HangBar);
    f("m_AchievementText", &CTitlePlayer::m_AchievementText);
}
