// What a game benchmark sets up before it builds its engine: the game's components registered once,
// a quiet log, the shipped assets and a data folder of its own (answered).
#pragma once

#include <filesystem>
#include <string>

#include "GameComponents.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"

inline std::filesystem::path PrepareBenchGame(const std::string& dataFolderName) {
    static const bool registered = [] {
        RegisterAllComponents();
        return true;
    }();
    (void)registered;
    engine::Debug::SetEcho(false);
    engine::Assets::SetRoot(FD_ASSET_DIR);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / dataFolderName;
    std::filesystem::create_directories(data);
    return data;
}
