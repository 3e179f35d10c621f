// The one start-up of the game's engine.
#include "harness/HeadlessGame.h"

#include "GameComponents.h"
#include "game_flow/CParameter.h"
#include "harness/FirstScene.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/data/Assets.h"
#include "services/ads/AdNetworksConfig.h"

using namespace engine;

namespace {
// The app's and the stores' lines go to the game's log.
void ToGameLog(const std::string& line) { Debug::Log(line); }
}  // namespace

void HeadlessGame::Prepare(const std::string& assetsDir, int screenWidth, int screenHeight) {
    RegisterAllComponents();
    // Plays in one process keep what they read of the same assets folder.
    if (const std::string assets = assetsDir.empty() ? FD_ASSET_DIR : assetsDir; Assets::Root() != assets) Assets::SetRoot(assets);
    Screen::SetSize(screenWidth, screenHeight);
}

HeadlessGame::HeadlessGame(const Setup& setup) : app_(ToGameLog) {
    Prepare(setup.assetsDir, setup.screenWidth, setup.screenHeight);
    if (setup.seed) Random::InitState(*setup.seed);
    app_.SetLanguageOverride(setup.language);
    app_.SetProductName("FlingDoll");
    app_.SetHeadless(true);
    // Current before the systems are built, and until they are gone.
    App::SetCurrent(&app_);
    systems_ = std::make_unique<EngineSystems>(setup.systems);
    if (setup.folderOnly) {
        systems_->UseDataFolder(setup.dataDir);
    } else if (!systems_->OpenStorage("FlingDoll", "FlingDoll", setup.dataDir, ToGameLog)) {
        error_ = "cannot open the data folder " + setup.dataDir;
    }
    AdNetworksConfig::SetChoice(setup.ads);
}

HeadlessGame::~HeadlessGame() {
    systems_.reset();
    App::SetCurrent(nullptr);
}

void HeadlessGame::LoadGameScene(Engine& engine, int stageIndex, bool skipPreview) {
    engine.LoadSceneNow("B_Game");
    CParameter* parameter = CParameter::FindOrMake();
    parameter->SetStageNo(stageIndex);
    if (skipPreview) parameter->NowStagePlay();
}

std::optional<std::string> HeadlessGame::Start(const std::string& scene, int stage) {
    return StartFirstScene(systems_->engine, scene, stage);
}
