// The game scene's first frame, its per-frame work, and its scene changes.
#include "game_flow/CGameManager.h"

#include "game_flow/CMission.h"
#include "game_flow/CParameter.h"
#include "game_flow/CRespawn.h"
#include "game_flow/CTutorial.h"
#include "game_flow/SoundOptions.h"
#include "platform/analytics/Analytics.h"
#include "platform/camera_rig/TargetGroup.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "player/CPlayer.h"

using namespace engine;

// Runs one attempt in the game scene. Start builds the stage from the shared catalogue, gathers
// what the stage view must frame and lays out the HUD; Update then watches for the end of an ad
// and redraws the jump counter. m_Status is the state that ties the parts together: the camera
// toggle works only from InGame and CameraView, and CGoal writes Result into it directly. Retry
// and return to the title both load a scene, so what must outlive this manager is kept in the
// catalogue, the respawn object and the ads object.
void CGameManager::Fields(FieldList<CGameManager>& f) {
    // The four fields marked with this mode, the two statuses, m_prevPlayNo and m_bCamGoal, are
    // working values that the code rewrites during play.
    constexpr FieldMode state = FieldMode::Runtime;
    f("m_GameParameter", &CGameManager::m_GameParameter);
    f("m_StageObject", &CGameManager::m_StageObject);
    f("m_Parameter", &CGameManager::m_Parameter);
    f("m_Player", &CGameManager::m_Player);
    f("m_Mission", &CGameManager::m_Mission);
    f("m_Group", &CGameManager::m_Group);
    f("m_GoalObject", &CGameManager::m_GoalObject);
    f("m_Tutorial", &CGameManager::m_Tutorial);
    f("m_AddMemberList", &CGameManager::m_AddMemberList);
    f("m_Ads", &CGameManager::m_Ads);
    f("m_Status", &CGameManager::m_Status, state);
    f("m_ResultStatus", &CGameManager::m_ResultStatus, state);
    f("m_StageText", &CGameManager::m_StageText);
    f("m_StageNoOne", &CGameManager::m_StageNoOne);
    f("m_StageNoTwo", &CGameManager::m_StageNoTwo);
    f("m_StageNoThr", &CGameManager::m_StageNoThr);
    f("m_Dyno", &CGameManager::m_Dyno);
    f("m_PlayNo1", &CGameManager::m_PlayNo1);
    f("m_PlayNo2", &CGameManager::m_PlayNo2);
    f("m_PlaySlash", &CGameManager::m_PlaySlash);
    f("m_PlayTarNo1", &CGameManager::m_PlayTarNo1);
    f("m_PlayTarNo2", &CGameManager::m_PlayTarNo2);
    f("m_NoSpriteList", &CGameManager::m_NoSpriteList);
    f("m_prevPlayNo", &CGameManager::m_prevPlayNo, state);
    f("m_VirtualCamera1", &CGameManager::m_VirtualCamera1);
    f("m_VirtualCamera2", &CGameManager::m_VirtualCamera2);
    f("m_bCamGoal", &CGameManager::m_bCamGoal, state);
    f("m_ViewButtonObj", &CGameManager::m_ViewButtonObj);
    f("m_ViewButton", &CGameManager::m_ViewButton);
    f("m_ViewButtonImage", &CGameManager::m_ViewButtonImage);
    f("m_PlayStars", &CGameManager::m_PlayStars);
    f("m_PlayStarOn", &CGameManager::m_PlayStarOn);
    f("m_PlayStarOff", &CGameManager::m_PlayStarOff);
}

// The order matters: the stage must exist before its children, mission and digits can be read, and
// IsShowGoal needs the catalogue. Without a catalogue or a stage the HUD part is skipped and the
// rest still runs.
void CGameManager::Start() {
    m_Status = EnStatus::InGame;
    m_StageObject = GameObject::Find("StageObject");

    // The catalogue: found, or made once from its resource and kept across scene loads.
    GameObject* gp = nullptr;
    m_Parameter = CParameter::FindOrMake(&gp);
    m_GameParameter = gp;

    GameObject* stage = nullptr;
    if (m_GameParameter && m_Parameter) {
        // The catalogue survives scene loads, so on a retry its data is normally there already and
        // is not loaded again. The stage is afterwards read back as the first child of
        // StageObject.
        if (!m_Parameter->IsStageLoad()) m_Parameter->StageDataLoad();
        m_Parameter->CreateStage(m_StageObject ? &m_StageObject->transform() : nullptr);
        if (m_Parameter->m_StageNo == 0) TutorialActive(0, true);
        if (m_StageObject)
            if (Transform* t = m_StageObject->transform().GetChild(0)) stage = &t->gameObject();
    }
    if (stage) {
        // The list is also a registered field, so it is emptied before it is filled. The name test
        // is a case-sensitive substring match: a child called "floor_2" is left out, one called
        // "Floor" is kept. Floors and walls stay out of the stage view's framing.
        m_AddMemberList.clear();
        for (int i = 0; i < stage->transform().childCount(); ++i) {
            Transform* child = stage->transform().GetChild(i);
            const std::string& n = child->gameObject().name;
            if (n.find("floor") == std::string::npos && n.find("wall") == std::string::npos) m_AddMemberList.emplace_back(child);
        }
        // m_StageNo counts from zero and the player sees it from one: stage 0 is shown as 1.
        LayoutStageNumber(m_Parameter->m_StageNo + 1);
        m_Mission = stage->GetComponent<CMission>();
        if (m_Mission && !m_Mission->m_Mission.empty()) ShowTarget(m_Mission->m_Mission[0].Star3);
        SetDigit(m_PlayNo1.Get(), 0);
        // With -1 here even a count of 0 is higher than the last one drawn, so the first
        // RefreshCounter draws it.
        m_prevPlayNo = -1;
        RefreshStars(0);

        const std::vector<Image*> counter = CounterImages();
        // The stage number and the counter take turns. When the goal is shown first, the counter
        // starts transparent and StageNoAlphaStart later fades the number out and the counter in;
        // otherwise the number is switched off and the counter is visible at once.
        if (IsShowGoal()) {
            for (Image* img : counter)
                if (img) img->color = {1, 1, 1, 0};
        } else {
            for (Image* img : {m_StageNoOne.Get(), m_StageText.Get(), m_StageNoTwo.Get(), m_StageNoThr.Get()})
                if (img) img->SetEnabled(false);
            for (Image* img : counter)
                if (img) img->color = {1, 1, 1, 1};
        }
    }

    if (GameObject* p = GameObject::Find("Player")) m_Player = p->GetComponent<CPlayer>();
    if (m_ViewButtonObj) {
        m_ViewButton = m_ViewButtonObj->GetComponent<Button>();
        m_ViewButtonImage = m_ViewButtonObj->GetComponent<Image>();
    }
    if (m_Parameter) {
        CRespawn* respawn = CRespawn::Instance();
        // A respawn continues an attempt that was already logged, so only a fresh start sends
        // level_start.
        if (!respawn || !respawn->m_bRespawn)
            if (Analytics* analytics = Analytics::Current())
                analytics->LogEvent("level_start", {{"stage_no", static_cast<int64_t>(m_Parameter->m_StageNo + 1)}});
    }
    m_Ads = Ads::Instance();
    // ResetGameScene can load this scene under a running ad. The new manager then begins in Ads
    // and Update brings it back to InGame.
    if (m_Ads && m_Ads->m_NowPlayAd) m_Status = EnStatus::Ads;
    if (m_Parameter && IsShowGoal()) {
        if (m_ViewButton) m_ViewButton->SetEnabled(false);
        if (m_ViewButtonImage) {
            // Transparency alone would not stop the image from catching touches, so raycastTarget
            // goes off with it. SetViewButtonShown(true, ...) undoes all three settings.
            m_ViewButtonImage->raycastTarget = false;
            m_ViewButtonImage->color = {1, 1, 1, 0};
        }
    }
}

// The ad's end is polled here, so the status recovers even in a manager that did not start the ad.
// The counter is refreshed whatever the status is.
void CGameManager::Update() {
    if (m_Status == EnStatus::Ads && m_Ads && !m_Ads->m_NowPlayAd) {
        m_Status = EnStatus::InGame;
        SetMusicAroundAds(true);
    }
    RefreshCounter();
}

// Only a success is graded, with the jump count at the moment of the call; a failure is just
// stored. m_Status is not touched, so the caller has to set Result itself, as CGoal does.
void CGameManager::SetResultStatus(EnResult result) {
    m_ResultStatus = result;
    if (result == EnResult::Success)
        if (CMission* mission = GetStageMission()) mission->Grade(GetOperationCount());
}

void CGameManager::NextStage() {
    if (m_Parameter) m_Parameter->NextState();
}

// Looks the stage up in the scene on each call, so it does not depend on Start having filled
// m_Mission. Gives null when StageObject, its first child or the mission component is absent.
CMission* CGameManager::GetStageMission() const {
    GameObject* so = GameObject::Find("StageObject");
    Transform* stage = so ? so->transform().GetChild(0) : nullptr;
    return stage ? stage->gameObject().GetComponent<CMission>() : nullptr;
}

void CGameManager::ResetGameScene() {
    if (CRespawn* respawn = CRespawn::Instance()) {
        // The respawn object outlives the scene load, so its stored position and flag are cleared
        // here; otherwise the reloaded scene would count as a respawn and log no level_start.
        respawn->m_ColliderPos = Vec3(0.0f);
        respawn->m_bRespawn = false;
    }
    if (Ads* ads = Ads::Instance()) {
        // The ad outlives this manager: the game scene is loaded again under it, and the manager
        // of that scene hears of the close.
        ads->userCallBack_InterstitialAdsClose = [](Ads::EnShowResult r) {
            GameObject* go = GameObject::Find("GameManager");
            if (CGameManager* gm = go ? go->GetComponent<CGameManager>() : nullptr) gm->OnAdsClose(r);
        };
        // The close callback is in place before the ad is requested, so an early close is not
        // lost. The scene is reloaded whether or not an ad appeared.
        if (ads->ShowAd()) m_Status = EnStatus::Ads;
    }
    Engine::Current().LoadScene("B_Game");
}

void CGameManager::TitleLoad() {
    // Both tests are needed: m_ResultStatus is Success from the beginning, so without the check on
    // m_Status leaving in the middle of an attempt would advance the stage.
    if (m_Status == EnStatus::Result && m_ResultStatus == EnResult::Success && m_Parameter) m_Parameter->NextState();
    Engine::Current().LoadScene("B_Title");
}

void CGameManager::OnAdsClose(Ads::EnShowResult result) {
    m_Status = EnStatus::InGame;
    // The enum value is used directly as an index into its name table, so the names must stay in
    // the order of the values.
    Debug::Log("Ads:" + EnumNames<Ads::EnShowResult>::Get()[static_cast<int>(result)]);
}

// Counts from one, like the HUD, and falls back to 1 without a catalogue.
int CGameManager::GetStageNo() const { return m_Parameter ? m_Parameter->m_StageNo + 1 : 1; }
bool CGameManager::IsShowGoal() const { return m_Parameter && m_Parameter->IsShowGoal(); }
bool CGameManager::IsNowStageFirstTime() const { return m_Parameter && m_Parameter->IsNowStageFirstTime(); }
void CGameManager::SetNowStagePlay() {
    if (m_Parameter) m_Parameter->NowStagePlay();
}
int CGameManager::GetOperationCount() const { return m_Player ? m_Player->m_OperationCount : 0; }

void CGameManager::TutorialActive(int index, bool enable) {
    if (m_Tutorial) m_Tutorial->TutorialActive(index, enable);
}

// ---- HUD ------------------------------------------------------------------------------------

void CGameManager::SetDigit(Image* image, int digit) const {
    if (image && digit >= 0 && digit < static_cast<int>(m_NoSpriteList.size())) image->sprite = m_NoSpriteList[digit];
}

// Centres one to three digits around x = 0. For 105 the images show 1, 0 and 5 at -70, 0 and 70;
// for 12 the first is inactive and the others show 1 and 2 at -30 and 30; for 7 only the last is
// active, at 0.
void CGameManager::LayoutStageNumber(int n) {
    const int digits = n >= 100 ? 3 : n % 100 >= 10 ? 2 : 1;
    const int hundreds = n / 100, tens = (n % 100) / 10, units = n % 10;
    auto place = [&](Image* img, bool active, float x, int digit) {
        if (!img) return;
        img->gameObject().SetActive(active);
        if (!active) return;
        if (auto* rt = img->gameObject().GetComponent<RectTransform>()) rt->anchoredPosition = {x, -170.0f};
        SetDigit(img, digit);
    };
    place(m_StageNoOne.Get(), digits == 3, -70.0f, hundreds);
    place(m_StageNoTwo.Get(), digits >= 2, digits == 3 ? 0.0f : -30.0f, tens);
    place(m_StageNoThr.Get(), true, digits == 3 ? 70.0f : digits == 2 ? 30.0f : 0.0f, units);
}

// The second image holds the tens and the first the units: 12 puts 2 in m_PlayTarNo1 and 1 in
// m_PlayTarNo2. A single digit goes into m_PlayTarNo2 and the other image is switched off.
void CGameManager::ShowTarget(int t) {
    if (t < 10) {
        if (m_PlayTarNo1) m_PlayTarNo1->SetEnabled(false);
        SetDigit(m_PlayTarNo2.Get(), t);
    } else {
        SetDigit(m_PlayTarNo1.Get(), t % 10);
        SetDigit(m_PlayTarNo2.Get(), t / 10);
    }
}

void CGameManager::RefreshCounter() {
    if (!m_Player) return;
    const int c = m_Player->m_OperationCount;
    // Redraws only when the count has risen above the last one drawn, so most frames end here.
    if (c <= m_prevPlayNo) return;
    if (c >= 10) {
        for (Image* img : {m_PlayNo1.Get(), m_PlayNo2.Get()})
            if (img) img->SetEnabled(true);
        // The first image holds the units, so 12 gives 2 here and 1 in m_PlayNo2. Below ten the
        // only digit stays in m_PlayNo1, unlike the target, which keeps its single digit in the
        // second image.
        SetDigit(m_PlayNo1.Get(), c % 10);
        SetDigit(m_PlayNo2.Get(), c / 10);
    } else {
        if (m_PlayNo1) m_PlayNo1->SetEnabled(true);
        SetDigit(m_PlayNo1.Get(), c);
        if (m_PlayNo2) {
            m_PlayNo2->SetEnabled(false);
            m_PlayNo2->sprite = nullptr;
        }
    }
    RefreshStars(c);
    m_prevPlayNo = c;
}

// Shows what a win after this many jumps would earn by the first mission entry. With 2 stars on
// course, indices 0 and 1 get the lit sprite and index 2 the lost one. Without a mission the
// images are disabled instead.
void CGameManager::RefreshStars(int jumps) {
    if (!m_Mission || m_Mission->m_Mission.empty()) {
        for (auto& star : m_PlayStars)
            if (star) star->SetEnabled(false);
        return;
    }
    const int onCourse = CMission::StarsFor(m_Mission->m_Mission[0], jumps);
    for (size_t i = 0; i < m_PlayStars.size(); ++i)
        if (Image* star = m_PlayStars[i].Get()) star->sprite = static_cast<int>(i) < onCourse ? m_PlayStarOn : m_PlayStarOff;
}

// Entries may be null where the scene leaves an image unset, so every caller tests each pointer
// before using it.
std::vector<Image*> CGameManager::CounterImages() const {
    std::vector<Image*> images{m_Dyno.Get(), m_PlayNo1.Get(), m_PlayNo2.Get(), m_PlaySlash.Get(), m_PlayTarNo1.Get(), m_PlayTarNo2.Get()};
    for (const auto& star : m_PlayStars) images.push_back(star.Get());
    return images;
}

void CGameManager::SetViewButtonShown(bool shown, float fadeSeconds) {
    // The button and its touch target switch at once while the picture still fades, so a button on
    // its way out can no longer be pressed.
    if (m_ViewButton) m_ViewButton->SetEnabled(shown);
    if (m_ViewButtonImage) {
        m_ViewButtonImage->raycastTarget = shown;
        FadeAlpha(*m_ViewButtonImage, shown ? 1.0f : 0.0f, fadeSeconds);
    }
}

void CGameManager::StartCharacterOparation() { SetViewButtonShown(false, 0.3f); }
void CGameManager::StopCharacterOparation() { SetViewButtonShown(true, 0.3f); }

void CGameManager::StageNoAlphaStart(float speed) {
    // The scene may be gone before the fade ends, so the callback holds a Ref that it can test
    // instead of the bare this pointer. The follow-up hangs on the fade of m_StageText alone; the
    // digits fade beside it. Despite its name, speed is the fade's duration, so a larger value is
    // slower.
    Ref<CGameManager> self(this);
    if (m_StageText) FadeAlpha(*m_StageText, 0.0f, speed).OnComplete([self] {
        if (self) self->StageNoAlphaEnd();
    });
    for (Image* img : {m_StageNoOne.Get(), m_StageNoTwo.Get(), m_StageNoThr.Get()})
        if (img) FadeAlpha(*img, 0.0f, speed);
}

void CGameManager::StageNoAlphaEnd() {
    for (Image* img : CounterImages())
        if (img) FadeAlpha(*img, 1.0f, 0.5f);
    for (Image* img : {m_StageNoOne.Get(), m_StageNoTwo.Get(), m_StageNoThr.Get()})
        if (img) img->gameObject().SetActive(false);
}

// ---- camera ---------------------------------------------------------------------------------

void CGameManager::TouchCameraMode() {
    // Toggles between play and stage view. During Result and Ads a call changes nothing, so those
    // states cannot be overwritten from here.
    if (m_Status == EnStatus::CameraView) {
        m_Status = EnStatus::InGame;
        OutTargetGroup();
    } else if (m_Status == EnStatus::InGame) {
        m_Status = EnStatus::CameraView;
        InTargetGroup();
    }
}

void CGameManager::InTargetGroup() {
    if (m_Group)
        for (auto& t : m_AddMemberList)
            if (t) m_Group->AddMember(t.Get(), 1.0f, 2.5f);
    // Both cameras are needed, since the switch is a swap of priorities between play view and
    // stage view; OutTargetGroup swaps them back.
    if (m_VirtualCamera1 && m_VirtualCamera2) {
        m_VirtualCamera1->m_Priority = 0;
        m_VirtualCamera2->m_Priority = 1;
    }
}

void CGameManager::OutTargetGroup() {
    if (m_Group)
        for (auto& t : m_AddMemberList)
            if (t) m_Group->RemoveMember(t.Get());
    if (m_VirtualCamera1 && m_VirtualCamera2) {
        m_VirtualCamera1->m_Priority = 1;
        m_VirtualCamera2->m_Priority = 0;
    }
    // Entries 0 and 1 are the group's lasting members. Whatever still follows them is cut,
    // including a goal that CameraChange has put at index 2.
    if (m_Group && m_Group->m_Targets.size() > 2) m_Group->m_Targets.resize(2);
}

void CGameManager::CameraChange() {
    m_bCamGoal = !m_bCamGoal;
    if (!m_Group) return;
    if (m_bCamGoal) {
        // The list is grown before the write so that index 2 exists. A null transform is stored
        // when no goal has registered.
        if (m_Group->m_Targets.size() < 4) m_Group->m_Targets.resize(4);
        m_Group->m_Targets[2] = {m_GoalObject ? &m_GoalObject->transform() : nullptr, 1.0f, 2.5f};
    } else if (m_Group->m_Targets.size() > 3) {
        m_Group->m_Targets.resize(3);
    }
}
