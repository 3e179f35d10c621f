// The game scene headless (physics and animation on): loading it with a stage and its first frame,
// warm (the assets read before) and cold (every asset read again), an idle frame with the character
// standing, one save; the title: its load with the stage and skin buttons built, an idle frame with
// the character swinging on its bar, and a frame of dragging the stage list. "aim_ms" and "aim_us"
// are the figures each is meant to stay under (docs/performance.md).
#include <filesystem>

#include <benchmark/benchmark.h>

#include "support/BenchGame.h"
#include "game_flow/CSaveData.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/systems/EngineSystems.h"
#include "front_end/CTitlePlayer.h"

using namespace engine;

namespace {
struct Headless {
    HeadlessGame game{BenchGameSetup("fd_bench_data")};
    Engine& engine = game.engine();
    Input& input = game.systems().input;
    void LoadGame(int stage) {
        HeadlessGame::LoadGameScene(engine, stage);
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

static void BM_LoadGameSceneColdAndFirstFrame(benchmark::State& state) {
    Headless h;
    for (auto _ : state) {
        Assets::SetRoot(FD_ASSET_DIR);  // forgets every asset read
        h.LoadGame(static_cast<int>(state.range(0)));
    }
    state.counters["aim_ms"] = 5.0;
}
BENCHMARK(BM_LoadGameSceneColdAndFirstFrame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

static void BM_IdleGameFrame(benchmark::State& state) {
    Headless h;
    h.LoadGame(0);
    for (int i = 0; i < 120; ++i) h.engine.Frame(1.0f / 60.0f);  // past the HUD fades
    for (auto _ : state) h.engine.Frame(1.0f / 60.0f);
    state.counters["aim_us"] = 50.0;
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

static void BM_LoadTitleAndFirstFrame(benchmark::State& state) {
    Headless h;
    for (auto _ : state) {
        h.engine.LoadSceneNow("B_Title");
        h.engine.Frame(1.0f / 60.0f);
        Debug::Clear();
    }
}
BENCHMARK(BM_LoadTitleAndFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_IdleTitleFrame(benchmark::State& state) {
    Headless h;
    h.game.systems().EnableUi();
    h.engine.LoadSceneNow("B_Title");
    for (int i = 0; i < 120; ++i) h.engine.Frame(1.0f / 60.0f);  // past the opening
    for (auto _ : state) h.engine.Frame(1.0f / 60.0f);
    Debug::Clear();
    state.counters["aim_us"] = 50.0;
}
BENCHMARK(BM_IdleTitleFrame)->Unit(benchmark::kMicrosecond);

// One finger dragging up and down over the open stage list: hit tests, the drag and the frame.
static void BM_TitleFrameDraggingTheStageList(benchmark::State& state) {
    Headless h;
    h.game.systems().EnableUi();
    h.engine.LoadSceneNow("B_Title");
    h.engine.Frame(1.0f / 60.0f);
    GameObject::Find("TitleCharacter")->GetComponent<CTitlePlayer>()->ClickStageSelect();
    h.input.FeedTouch(0, TouchPhase::Began, {315, 500});
    h.engine.Frame(1.0f / 60.0f);
    float y = 500.0f, step = 8.0f;
    for (auto _ : state) {
        y += step;
        if (y > 800.0f || y < 300.0f) step = -step;
        h.input.FeedTouch(0, TouchPhase::Moved, {315, y});
        h.engine.Frame(1.0f / 60.0f);
    }
    Debug::Clear();
}
BENCHMARK(BM_TitleFrameDraggingTheStageList)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
