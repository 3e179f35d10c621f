// The harness's headless start, without window, sound or trace (none of them changes a play).
#include "GameProcess.h"

#include <filesystem>

#include "GameComponents.h"
#include "harness/FirstScene.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/data/Assets.h"
#include "services/ads/AdNetworksConfig.h"

#ifndef FD_ASSET_DIR
#define FD_ASSET_DIR "assets"
#endif

namespace {
constexpr int kScreenWidth = 630, kScreenHeight = 1120;  // the harness's default screen
constexpr float kFrameTime = 1.0f / 60.0f;
}  // namespace

GameProcess::GameProcess(int stage, const std::string& assetsDir, const std::string& dataDir)
    : app_([](const std::string& line) { engine::Debug::Log(line); }) {
    engine::Debug::SetEcho(false);
    RegisterAllComponents();
    engine::Assets::SetRoot(assetsDir.empty() ? FD_ASSET_DIR : assetsDir);
    engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    app_.SetProductName("FlingDoll");
    app_.SetHeadless(true);
    engine::App::SetCurrent(&app_);
    systems_ = std::make_unique<engine::EngineSystems>(engine::EngineSystems::All());
    if (!systems_->OpenStorage("FlingDoll", "FlingDoll", dataDir)) {
        error_ = "cannot open the data folder " + dataDir;
        return;
    }
    AdNetworksConfig::SetChoice("never");
    error_ = StartFirstScene(systems_->engine, "B_Game", stage);
    // The sounds a play loads are decoded here once, not again in every forked play.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(engine::Assets::Root()) / "audio", ec))
        if (entry.path().extension() == ".ogg") engine::AudioClip::Load("audio/" + entry.path().filename().string());
}

GameProcess::~GameProcess() {
    systems_.reset();
    engine::App::SetCurrent(nullptr);
}

bool GameProcess::SetScript(const nlohmann::ordered_json& events) {
    // Through the text, as the harness reads its input file.
    return !systems_->script.Parse(events.dump());
}

void GameProcess::RunTo(int frame, bool untilResult) {
    while (frame_ < frame && !(untilResult && systems_->engine.FindScene("B_Result"))) {
        systems_->engine.Frame(kFrameTime);
        ++frame_;
    }
}

Outcome GameProcess::Observe() const {
    Outcome o = Outcome::Of(systems_->engine);
    o.frame = frame_;
    return o;
}
