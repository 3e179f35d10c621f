// A headless engine with the game's components registered, over the shipped assets on the design
// screen, as the game's headless start prepares them.
#pragma once

#include <filesystem>
#include <fstream>

#include "harness/HeadlessGame.h"
#include "support/EngineFixture.h"
#include "support/TextFile.h"

namespace test {

class GameFixture : public EngineFixture {
public:
    static int ShippedStages() { return test::ShippedStages(); }

protected:
    GameFixture() { HeadlessGame::Prepare(); }
    std::string SavePath() const { return data.str() + "/savedata.json"; }
    void WriteSave(const std::string& text) const { std::ofstream(SavePath(), std::ios::binary) << text; }
    static std::string ReadFile(const std::string& path) { return ReadText(path); }
};

}  // namespace test
