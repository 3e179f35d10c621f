// The stage solutions played through the harness's RunGame, headless, one stage per benchmark and
// all twenty in one: "sim_s" is the simulated time of one play, "x_realtime" simulated seconds per
// wall second.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "harness/Harness.h"
#include "platform/core/Log.h"

namespace {
struct StagePlay {
    int stage;
    int frames;
};

std::vector<StagePlay> Plays() {
    std::ifstream in(std::string(FD_PLAY_DIR) + "/plays.json");
    const nlohmann::json table = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    std::vector<StagePlay> out;
    if (table.is_object())
        for (auto& [key, entry] : table.items()) out.push_back({std::stoi(key), entry["frames"].get<int>()});
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.stage < b.stage; });
    return out;
}

void Play(const StagePlay& p) {
    HarnessOptions o;
    o.headless = true;
    o.scene = "B_Game";
    o.stage = p.stage;
    o.frames = p.frames;
    o.inputFile = std::string(FD_PLAY_DIR) + "/Stage" + std::to_string(p.stage) + ".json";
    o.dataDir = (std::filesystem::temp_directory_path() / "fd_play_bench").string();
    std::filesystem::remove_all(o.dataDir);
    engine::Debug::SetEcho(false);
    RunGame(o);
    engine::Debug::Clear();
}

void Report(benchmark::State& state, int frames) {
    const double sim = frames / 60.0;
    state.counters["sim_s"] = sim;
    state.counters["x_realtime"] = benchmark::Counter(sim * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
}  // namespace

static void BM_PlayStage(benchmark::State& state) {
    const std::vector<StagePlay> plays = Plays();
    const auto it = std::find_if(plays.begin(), plays.end(), [&](auto& p) { return p.stage == state.range(0); });
    if (it == plays.end()) {
        state.SkipWithError("no solution for this stage in plays.json");
        return;
    }
    for (auto _ : state) Play(*it);
    Report(state, it->frames);
}
BENCHMARK(BM_PlayStage)->DenseRange(1, 20)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PlayAllStages(benchmark::State& state) {
    const std::vector<StagePlay> plays = Plays();
    int frames = 0;
    for (const StagePlay& p : plays) frames += p.frames;
    for (auto _ : state)
        for (const StagePlay& p : plays) Play(p);
    Report(state, frames);
}
BENCHMARK(BM_PlayAllStages)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
