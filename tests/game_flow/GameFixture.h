// A headless engine with the game's components registered, over the shipped assets.
#pragma once

#include <filesystem>
#include <fstream>

#include "GameComponents.h"
#include "support/EngineFixture.h"

namespace test {

class GameFixture : public EngineFixture {
public:
    // The number of stage templates the game ships ("Stage/Stage1", "Stage/Stage2", ...).
    static int ShippedStages() {
        int n = 0;
        while (std::filesystem::exists(std::string(FD_ASSET_DIR) + "/resources/Stage/Stage" + std::to_string(n + 1) + ".json")) ++n;
        return n;
    }

protected:
    GameFixture() {
        RegisterAllComponents();
    }
    std::string SavePath() const { return data.str() + "/savedata.json"; }
    void WriteSave(const std::string& text) const { std::ofstream(SavePath(), std::ios::binary) << text; }
    std::string ReadFile(const std::string& path) const {
        // A file that cannot be opened gives an empty string, so callers cannot tell it from an
        // empty file.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace test
