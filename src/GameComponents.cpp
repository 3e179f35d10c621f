// The game's component types by name.
#include "GameComponents.h"

#include "front_end/CTitlePlayer.h"
#include "game_flow/CGameManager.h"
#include "game_flow/CMission.h"
#include "game_flow/CParameter.h"
#include "game_flow/CRespawn.h"
#include "game_flow/CSaveData.h"
#include "game_flow/CStageCreater.h"
#include "game_flow/CTutorial.h"
#include "platform/anim/RegisterAnim.h"
#include "platform/camera_rig/RegisterCameraRig.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/RegisterRender.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/PersistentCall.h"
#include "player/CPlayer.h"
#include "player/ModelDataSetup.h"
#include "services/Ads.h"
#include "stage_objects/ResetPosition.h"
#include "stage_objects/Wall.h"

using engine::BindableMethods;
using engine::ComponentRegistry;

void RegisterAllComponents() {
    engine::RegisterUiComponents();
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimComponents();
    engine::RegisterCameraRigComponents();

    ComponentRegistry::Register<CGameManager>("CGameManager");
    ComponentRegistry::Register<CParameter>("CParameter");
    ComponentRegistry::Register<CSaveData>("CSaveData");
    ComponentRegistry::Register<CMission>("CMission");
    ComponentRegistry::Register<CRespawn>("CRespawn");
    ComponentRegistry::Register<CTutorial>("CTutorial");
    ComponentRegistry::Register<CStageCreater>("CStageCreater");
    ComponentRegistry::Register<CPlayer>("CPlayer");
    ComponentRegistry::Register<ModelDataSetup>("ModelDataSetup");
    ComponentRegistry::Register<CTitlePlayer>("CTitlePlayer");
    ComponentRegistry::Register<Wall>("Wall");
    ComponentRegistry::Register<ResetPosition>("ResetPosition");
    ComponentRegistry::Register<Ads>("Ads");

    BindableMethods::Add("CGameManager", "ResetGameScene", &CGameManager::ResetGameScene);
    BindableMethods::Add("CGameManager", "TitleLoad", &CGameManager::TitleLoad);
}
