// A headless engine for tests: input, tweens and the scene loader over a scratch data folder; a test
// switches on the other systems it needs through `systems`.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/AppPaths.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/systems/EngineSystems.h"
#include "support/TempDir.h"

namespace test {

// The number of stage files the game ships (resources/Stage/Stage1.json, Stage2.json, ... up to the
// first gap), as the catalogue counts them.
inline int ShippedStages() {
    int n = 0;
    while (std::filesystem::exists(std::string(FD_ASSET_DIR) + "/resources/Stage/Stage" + std::to_string(n + 1) + ".json")) ++n;
    return n;
}

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
        systems.UseDataFolder(data.str());
        engine::Assets::SetRoot(FD_ASSET_DIR);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) eng.Frame(dt);
    }
    int Warnings() const {
        int n = 0;
        for (auto& l : engine::Debug::Lines()) n += l.starts_with("warning: ");
        return n;
    }

    TempDir data;
    engine::EngineSystems systems;
    engine::Engine& eng = systems.engine;
    engine::Input& input = systems.input;
    engine::Tweens& tweens = systems.tweens;
};

}  // namespace test
