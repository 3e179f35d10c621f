// A game benchmark's start: the game's one headless start-up (HeadlessGame), quiet, over a data folder
// of its own that holds only the files the game writes (no analytics or settings store).
#pragma once

#include <filesystem>
#include <string>

#include "harness/HeadlessGame.h"
#include "platform/core/Log.h"

inline HeadlessGame::Setup BenchGameSetup(const std::string& dataFolderName,
                                          engine::EngineSystems::Options systems = {.physics = true, .ui = false, .animation = true}) {
    engine::Debug::SetEcho(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / dataFolderName;
    std::filesystem::create_directories(data);
    HeadlessGame::Setup setup;
    setup.dataDir = data.string();
    setup.folderOnly = true;
    setup.systems = systems;
    return setup;
}
