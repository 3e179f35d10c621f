// The game scene headless (physics and animation on): loading it with a stage and its first frame,
// an idle frame with the character standing, one save.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "GameComponents.h"
#include "game_flow/CParameter.h"
#include "game_flow/CSaveData.h"
#include "platform/core/AppPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/Tween.h"

using namespace engine;

namespace {
struct Headless {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "fd_bench_data";
    Engine engine;
    Input input;
    Tweens tweens;
    PhysicsSystem physics;
    AnimatorSystem animation;
    Headless() {
        static bool registered = [] {
            RegisterAllComponents();
            return true;
        }();
        (void)registered;
        Debug::SetEcho(false);
        std::filesystem::create_directories(data);
        AppPaths::SetPersistentDataPath(data.string());
        Assets::SetRoot(FD_ASSET_DIR);
        engine.AddSystem(&input);
        engine.AddSystem(&physics);
        engine.AddSystem(&tweens);
        engine.AddSystem(&animation);
        engine.SetSceneBuilder(&SceneLoader::BuildScene);
    }
    void LoadGame(int stage) {
        engine.LoadSceneNow("B_Game");
        CParameter::FindOrMake()->SetStageNo(stage);
        engine.Frame(1.0f / 60.0f);
        Debug::Clear();  // keep the log from growing over the run
    }
};
}  // namespace

static void BM_LoadGameSceneAndFirstFrame(benchmark::State& state) {
    Headless h;
    for (auto _ : state) h.LoadGame(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LoadGameSceneAndFirstFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

static void BM_IdleGameFrame(benchmark::State& state) {
    Headless h;
    h.LoadGame(0);
    for (int i = 0; i < 120; ++i) h.engine.Frame(1.0f / 60.0f);  // past the HUD fades
    for (auto _ : state) h.engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_IdleGameFrame)->Unit(benchmark::kMicrosecond);

static void BM_SaveRecord(benchmark::State& state) {
    Headless h;
    CSaveData* save = h.engine.CreateGameObject("SaveData")->AddComponent<CSaveData>();
    save->Load();
    save->m_SaveData->StageInit(20);
    save->m_SaveData->SkinInit(20);
    for (auto _ : state) {
        save->Save();
        Debug::Clear();
    }
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
