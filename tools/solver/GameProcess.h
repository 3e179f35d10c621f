// The game of one stage, started once in this process as the harness starts it headless: the
// solver's plays continue it from any frame it has reached, in forked copies of the process.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Outcome.h"
#include "harness/HeadlessGame.h"

class GameProcess {
public:
    // assetsDir: empty for the built-in assets; dataDir: the data folder the game saves into.
    GameProcess(int stage, const std::string& assetsDir, const std::string& dataDir);
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Empty when the stage is loaded and ready for its first frame; else the reason.
    const std::optional<std::string>& error() const { return error_; }
    int frame() const { return frame_; }

    // The whole input script from frame 0; the events of frames already run are not fed again.
    bool SetScript(const nlohmann::ordered_json& events);
    // Runs up to `frame`, or only until the attempt has ended (the result screen is loaded).
    void RunTo(int frame, bool untilResult = false);
    Outcome Observe() const;  // the state at frame()

private:
    std::unique_ptr<HeadlessGame> game_;
    std::optional<std::string> error_;
    int frame_ = 0;
};
