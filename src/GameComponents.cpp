// The game's component types by name.
#include "GameComponents.h"

#include "front_end/COption.h"
#include "front_end/CPushToStart.h"
#include "front_end/CSkinButtonCreater.h"
#include "front_end/CSkinSelectButton.h"
#include "front_end/CStageButtonCreater.h"
#include "front_end/CStageSelectBlock.h"
#include "front_end/CTitlePlayer.h"
#include "game_flow/CGameManager.h"
#include "game_flow/CGoal.h"
#include "game_flow/CGoalUI.h"
#include "game_flow/CMission.h"
#include "game_flow/CParameter.h"
#include "game_flow/CRespawn.h"
#include "game_flow/CSaveData.h"
#include "editor/EditorSession.h"
#include "editor/CStageCreater.h"
#include "game_flow/CTutorial.h"
#include "game_flow/CTutorial_Stage1_Arrow.h"
#include "game_flow/CViewIcon.h"
#include "platform/anim/RegisterAnim.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/camera_rig/RegisterCameraRig.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/puppet/RegisterPuppet.h"
#include "platform/render/RegisterRender.h"
#include "platform/ui/RegisterUi.h"
#include "platform/video/RegisterVideo.h"
#include "platform/ui/PersistentCall.h"
#include "player/AnimatorIKRelay.h"
#include "player/CDrawParabolaLine.h"
#include "player/CGrab.h"
#include "player/CPlayer.h"
#include "player/GrabList.h"
#include "player/ModelDataSetup.h"
#include "result/CResult.h"
#include "result/CResultButton.h"
#include "services/Ads.h"
#include "services/AdsScreenAdjust.h"
#include "services/CLogText.h"
#include "services/CMVideoPlayer.h"
#include "services/LocalizationImage.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationText.h"
#include "services/LogPanel.h"
#include "services/SafeArea.h"
#include "services/Review.h"
#include "services/ads/AdOverlay.h"
#include "services/SoundManager.h"
#include "services/SoundPlayerButton.h"
#include "stage_objects/CBlock.h"
#include "stage_objects/CBlockMove.h"
#include "stage_objects/CBlockReflect.h"
#include "stage_objects/CFloor.h"
#include "stage_objects/ResetPosition.h"
#include "stage_objects/Wall.h"
#include "stage_objects/WorldEdges.h"

using engine::BindableMethods;
using engine::ComponentRegistry;

static void RegisterFrontEndComponents();

void RegisterAllComponents() {
    engine::RegisterUiComponents();
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterCameraRigComponents();
    engine::RegisterPuppetComponents();
    engine::RegisterAudioComponents();
    engine::RegisterVideoComponents();

    ComponentRegistry::Register<CGameManager>("CGameManager");
    ComponentRegistry::Register<CParameter>("CParameter");
    ComponentRegistry::Register<CSaveData>("CSaveData");
    ComponentRegistry::Register<CMission>("CMission");
    ComponentRegistry::Register<CRespawn>("CRespawn");
    ComponentRegistry::Register<CTutorial>("CTutorial");
    ComponentRegistry::Register<CStageCreater>("CStageCreater");
    ComponentRegistry::Register<editor::CStageTestPlay>("CStageTestPlay");
    ComponentRegistry::Register<CPlayer>("CPlayer");
    ComponentRegistry::Register<CDrawParabolaLine>("CDrawParabolaLine");
    ComponentRegistry::Register<CGrab>("CGrab");
    ComponentRegistry::Register<GrabList>("GrabList");
    ComponentRegistry::Register<AnimatorIKRelay>("AnimatorIKRelay");
    ComponentRegistry::Register<CGoal>("CGoal");
    ComponentRegistry::Register<CGoalUI>("CGoalUI");
    ComponentRegistry::Register<CTutorial_Stage1_Arrow>("CTutorial_Stage1_Arrow");
    ComponentRegistry::Register<CViewIcon>("CViewIcon");
    ComponentRegistry::Register<CBlock>("CBlock");
    ComponentRegistry::Register<CBlockMove>("CBlockMove");
    ComponentRegistry::Register<CBlockReflect>("CBlockReflect");
    ComponentRegistry::Register<CFloor>("CFloor");
    ComponentRegistry::Register<ModelDataSetup>("ModelDataSetup");
    ComponentRegistry::Register<CTitlePlayer>("CTitlePlayer");
    ComponentRegistry::Register<Wall>("Wall");
    ComponentRegistry::Register<WorldEdges>("WorldEdges");
    ComponentRegistry::Register<ResetPosition>("ResetPosition");
    ComponentRegistry::Register<Ads>("Ads");
    ComponentRegistry::Register<Review>("Review");
    ComponentRegistry::Register<AdOverlay>("AdOverlay");
    ComponentRegistry::Register<AdsScreenAdjust>("AdsScreenAdjust");
    ComponentRegistry::Register<CMVideoPlayer>("CMVideoPlayer");
    ComponentRegistry::Register<CResult>("CResult");
    ComponentRegistry::Register<CResultButton>("CResultButton");
    ComponentRegistry::Register<SoundManager>("SoundManager");
    ComponentRegistry::Register<SoundPlayerButton>("SoundPlayerButton");
    RegisterFrontEndComponents();

    CStageCreater::RegisterMethods();
    BindableMethods::Add("CGameManager", "ResetGameScene", &CGameManager::ResetGameScene);
    BindableMethods::Add("CGameManager", "TitleLoad", &CGameManager::TitleLoad);
    BindableMethods::Add("CGameManager", "TouchCameraMode", &CGameManager::TouchCameraMode);
    BindableMethods::Add("CViewIcon", "ViewButtonClick", &CViewIcon::ViewButtonClick);
    BindableMethods::Add("CTitlePlayer", "ClickModel", &CTitlePlayer::ClickModel);
    BindableMethods::Add("CResult", "ClickContinue", &CResult::ClickContinue);
    BindableMethods::Add("CResultButton", "PushTitleButton", &CResultButton::PushTitleButton);
    BindableMethods::Add("CResultButton", "PushRetryButton", &CResultButton::PushRetryButton);
    BindableMethods::Add("CResultButton", "PushNextButton", &CResultButton::PushNextButton);
    BindableMethods::Add("SoundPlayerButton", "Play", &SoundPlayerButton::Play);
    BindableMethods::Add("CMVideoPlayer", "OpenAppLink", &CMVideoPlayer::OpenAppLink);
    BindableMethods::Add("Review", "ReviewWriteTouch", &Review::ReviewWriteTouch);
    BindableMethods::Add("Review", "ReviewLaterTouch", &Review::ReviewLaterTouch);
}

// The title scene, its menus, and the services they show.
static void RegisterFrontEndComponents() {
    ComponentRegistry::Register<CPushToStart>("CPushToStart");
    ComponentRegistry::Register<CStageButtonCreater>("CStageButtonCreater");
    ComponentRegistry::Register<CStageSelectBlock>("CStageSelectBlock");
    ComponentRegistry::Register<CSkinButtonCreater>("CSkinButtonCreater");
    ComponentRegistry::Register<CSkinSelectButton>("CSkinSelectButton");
    ComponentRegistry::Register<CSkinBuy>("CSkinBuy");
    ComponentRegistry::Register<COption>("COption");
    ComponentRegistry::Register<LocalizationManager>("LocalizationManager");
    ComponentRegistry::Register<LocalizationText>("LocalizationText");
    ComponentRegistry::Register<LocalizationImage>("LocalizationImage");
    ComponentRegistry::Register<CLogText>("CLogText");
    ComponentRegistry::Register<LogPanel>("LogPanel");
    ComponentRegistry::Register<SafeArea>("SafeArea");
    BindableMethods::Add("CTitlePlayer", "ClickSkinMenu", &CTitlePlayer::ClickSkinMenu);
    BindableMethods::Add("CTitlePlayer", "ClickBackSkinMenu", &CTitlePlayer::ClickBackSkinMenu);
    BindableMethods::Add("CTitlePlayer", "ClickStageSelect", &CTitlePlayer::ClickStageSelect);
    BindableMethods::Add("CTitlePlayer", "ClickBackStageSelect", &CTitlePlayer::ClickBackStageSelect);
    BindableMethods::Add("CTitlePlayer", "ClickOptionMenu", &CTitlePlayer::ClickOptionMenu);
    BindableMethods::Add("CTitlePlayer", "ClickOptionMenuBack", &CTitlePlayer::ClickOptionMenuBack);
    BindableMethods::Add("CTitlePlayer", "ClickPrivacyPolicy", &CTitlePlayer::ClickPrivacyPolicy);
    BindableMethods::Add("COption", "SwitchBGM", &COption::SwitchBGM);
    BindableMethods::Add("COption", "SwitchSE", &COption::SwitchSE);
    BindableMethods::Add("COption", "SwitchAllUnlock", &COption::SwitchAllUnlock);
}
