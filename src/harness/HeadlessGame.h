// The game as every start sets it up, before any window or sound: the game's components registered,
// the assets folder, the screen (the design screen unless told), the app, the engine's systems over
// a data folder and the ad networks' behaviour; then the first scene. The harness adds a window,
// sound and its trace around it; the solver, the benchmarks and the tests run it as it is.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/app/App.h"
#include "platform/systems/EngineSystems.h"
#include "services/DesignScreen.h"

class HeadlessGame {
public:
    static constexpr int kScreenWidth = static_cast<int>(DesignScreen::kWidth);  // the default screen: the design's
    static constexpr int kScreenHeight = static_cast<int>(DesignScreen::kHeight);
    static constexpr float kFrameTime = 1.0f / 60.0f;  // seconds: one game frame

    struct Setup {
        std::string assetsDir;  // empty: the built-in assets folder
        std::string dataDir;    // empty: the per-user data folder
        // Only the folder, without analytics or the settings store (benchmarks measuring the game alone).
        bool folderOnly = false;
        int screenWidth = kScreenWidth, screenHeight = kScreenHeight;
        std::string language;  // the system language the game sees; empty: the system's
        std::optional<unsigned> seed;  // none: the random source's own start
        std::string ads = "never";     // the ad networks' behaviour (AdNetworksConfig's choices)
        engine::EngineSystems::Options systems = engine::EngineSystems::All();
    };

    // What any game in this process needs once set: the components registered, the assets folder
    // (kept when it is already the one, with what was read of it) and the screen's size.
    static void Prepare(const std::string& assetsDir = {}, int screenWidth = kScreenWidth, int screenHeight = kScreenHeight);

    // The game scene loaded at once on a stage (index from 0), as the stage select leaves it; with
    // `skipPreview` the goal preview is skipped as a tap would. For benchmarks and tests that leave
    // out the title and the save record's start (which Start does).
    static void LoadGameScene(engine::Engine& engine, int stageIndex, bool skipPreview = false);

    explicit HeadlessGame(const Setup& setup);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Empty when the data folder is open; else the reason.
    const std::optional<std::string>& error() const { return error_; }
    // Loads the first scene as a start from the title would leave it (see FirstScene.h); the
    // message when the scene or the stage does not exist.
    std::optional<std::string> Start(const std::string& scene, int stage);

    engine::App& app() { return app_; }
    engine::EngineSystems& systems() { return *systems_; }
    engine::Engine& engine() { return systems_->engine; }
    const engine::Engine& engine() const { return systems_->engine; }

private:
    engine::App app_;
    std::unique_ptr<engine::EngineSystems> systems_;
    std::optional<std::string> error_;
};
