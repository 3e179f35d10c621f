// Drives the game scene: builds the stage, lays out the HUD, holds the play status and the result,
// and offers retry, back to the title and the advance to the next stage.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/Ads.h"

namespace engine {
class TargetGroup;
class VirtualCamera;
}  // namespace engine

class CParameter;
class CPlayer;
class CMission;
class CTutorial;

class CGameManager : public engine::Behaviour {
public:
    // The values are fixed numbers from 0 without gaps, and the name list at the end of this
    // header follows the same order. A new value needs its name added there in the same place.
    enum class EnStatus : int32_t { InGame = 0, Result = 1, Ads = 2, CameraView = 3 };
    enum class EnResult : int32_t { Success = 0, Failed = 1 };

    engine::Ref<engine::GameObject> m_GameParameter;
    engine::Ref<engine::GameObject> m_StageObject;
    engine::Ref<CParameter> m_Parameter;
    engine::Ref<CPlayer> m_Player;
    engine::Ref<CMission> m_Mission;
    engine::Ref<engine::TargetGroup> m_Group;
    // Null until CGoal::Start fills it in. CGoalUI tests it every frame until it is set, so no
    // start order between the two is needed.
    engine::Ref<engine::GameObject> m_GoalObject;
    engine::Ref<CTutorial> m_Tutorial;
    std::vector<engine::Ref<engine::Transform>> m_AddMemberList;
    engine::Ref<Ads> m_Ads;
    // Result also works as a lock: CGoal ignores a touch once it is set, so an attempt that
    // already has its result can't be won afterwards.
    EnStatus m_Status = EnStatus::InGame;
    EnResult m_ResultStatus = EnResult::Success;

    // HUD (scene data).
    engine::Ref<engine::Image> m_StageText, m_StageNoOne, m_StageNoTwo, m_StageNoThr;
    engine::Ref<engine::Image> m_Dyno, m_PlayNo1, m_PlayNo2, m_PlaySlash, m_PlayTarNo1, m_PlayTarNo2;
    std::vector<engine::SpritePtr> m_NoSpriteList;  // index d shows the digit d
    int32_t m_prevPlayNo = -1;
    std::vector<engine::Ref<engine::Image>> m_PlayStars;  // beside the counter: the stars a win now would earn
    engine::SpritePtr m_PlayStarOn, m_PlayStarOff;        // a star still on course, and one lost
    engine::Ref<engine::VirtualCamera> m_VirtualCamera1, m_VirtualCamera2;  // play view, stage view
    bool m_bCamGoal = false;
    engine::Ref<engine::GameObject> m_ViewButtonObj;
    engine::Ref<engine::Button> m_ViewButton;
    engine::Ref<engine::Image> m_ViewButtonImage;

    EnStatus GetStatus() const { return m_Status; }
    void SetStatus(EnStatus status) { m_Status = status; }
    EnResult GetResultStatus() const { return m_ResultStatus; }
    // CGoal sets m_Status to Result before it calls this, so on that path the status has already
    // changed when the outcome arrives.
    void SetResultStatus(EnResult result);
    void NextStage();
    CMission* GetStageMission() const;
    void ResetGameScene();
    void TitleLoad();
    int GetStageNo() const;
    bool IsShowGoal() const;
    bool IsNowStageFirstTime() const;
    void SetNowStagePlay();
    bool IsOparation() const { return true; }
    int GetOperationCount() const;
    void SetGoalObject(engine::GameObject* obj) { m_GoalObject = obj; }
    engine::GameObject* GetGoalObject() const { return m_GoalObject.Get(); }
    void TutorialActive(int index, bool enable);

    // Camera and HUD.
    void CameraChange();
    void TouchCameraMode();
    void StartCharacterOparation();
    void StopCharacterOparation();
    void StageNoAlphaStart(float speed);

    void Start() override;
    void Update() override;

    static void Fields(engine::FieldList<CGameManager>& f);

private:
    void OnAdsClose(Ads::EnShowResult result);
    void StageNoAlphaEnd();
    void InTargetGroup();
    void OutTargetGroup();
    void LayoutStageNumber(int n);
    void ShowTarget(int t);
    void RefreshCounter();
    void RefreshStars(int jumps);
    // The jump counter's images, faded in and out together: label, digits, slash, target, stars.
    std::vector<engine::Image*> CounterImages() const;
    void SetDigit(engine::Image* image, int digit) const;
    void SetViewButtonShown(bool shown, float fadeSeconds);
};

ENGINE_ENUM_NAMES(CGameManager::EnStatus, "InGame", "Result", "Ads", "CameraView")
ENGINE_ENUM_NAMES(CGameManager::EnResult, "Success", "Failed")
