// The harness's headless start, without window, sound or trace (none of them changes a play).
#include "GameProcess.h"

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"

GameProcess::GameProcess(int stage, const std::string& assetsDir, const std::string& dataDir) {
    engine::Debug::SetEcho(false);
    HeadlessGame::Setup setup;
    setup.assetsDir = assetsDir;
    setup.dataDir = dataDir;
    game_ = std::make_unique<HeadlessGame>(setup);
    error_ = game_->error();
    if (error_) return;
    error_ = game_->Start("B_Game", stage);
    // The sounds a play loads are decoded here once, not again in every forked play.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(engine::Assets::Root()) / "audio", ec))
        if (entry.path().extension() == ".ogg") engine::AudioClip::Load("audio/" + entry.path().filename().string());
}

bool GameProcess::SetScript(const nlohmann::ordered_json& events) {
    // Through the text, as the harness reads its input file.
    return !game_->systems().script.Parse(events.dump());
}

void GameProcess::RunTo(int frame, bool untilResult) {
    while (frame_ < frame && !(untilResult && game_->engine().FindScene("B_Result"))) {
        game_->engine().Frame(HeadlessGame::kFrameTime);
        ++frame_;
    }
}

Outcome GameProcess::Observe() const {
    Outcome o = Outcome::Of(game_->engine());
    o.frame = frame_;
    return o;
}
