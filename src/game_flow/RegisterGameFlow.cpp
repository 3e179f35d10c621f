// The manager, catalogue, save record, missions, respawn, goal, tutorial: by name.
#include "game_flow/RegisterGameFlow.h"

#include "game_flow/CGameManager.h"
#include "game_flow/CGoal.h"
#include "game_flow/CGoalUI.h"
#include "game_flow/CMission.h"
#include "game_flow/CParameter.h"
#include "game_flow/CRespawn.h"
#include "game_flow/CSaveData.h"
#include "game_flow/CTutorial.h"
#include "game_flow/CTutorial_Stage1_Arrow.h"
#include "game_flow/CViewIcon.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

// Ties name strings to the game-flow classes and to four of their methods, so that code holding
// only a name can reach them. Component names go to the component registry, and method names go to
// the bindable methods as a pair of class and method. Both are plain strings that the compiler
// does not check against the type beside them, so renaming a class leaves its old name in force
// here.
void RegisterGameFlowComponents() {
    engine::ComponentRegistry::Register<CGameManager>("CGameManager");
    engine::ComponentRegistry::Register<CGoal>("CGoal");
    engine::ComponentRegistry::Register<CGoalUI>("CGoalUI");
    engine::ComponentRegistry::Register<CMission>("CMission");
    engine::ComponentRegistry::Register<CParameter>("CParameter");
    engine::ComponentRegistry::Register<CRespawn>("CRespawn");
    engine::ComponentRegistry::Register<CSaveData>("CSaveData");
    engine::ComponentRegistry::Register<CTutorial>("CTutorial");
    engine::ComponentRegistry::Register<CTutorial_Stage1_Arrow>("CTutorial_Stage1_Arrow");
    engine::ComponentRegistry::Register<CViewIcon>("CViewIcon");
    // The class string repeats the name registered above, so the two must change together.
    engine::BindableMethods::Add("CGameManager", "ResetGameScene", &CGameManager::ResetGameScene);
    engine::BindableMethods::Add("CGameManager", "TitleLoad", &CGameManager::TitleLoad);
    engine::BindableMethods::Add("CGameManager", "TouchCameraMode", &CGameManager::TouchCameraMode);
    engine::BindableMethods::Add("CViewIcon", "ViewButtonClick", &CViewIcon::ViewButtonClick);
}
