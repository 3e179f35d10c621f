// The stage solutions played through the harness's RunGame, headless, one stage per benchmark and
// all of them in one: "sim_s" is the simulated time of one play, "x_realtime" simulated seconds per
// wall second, "x_realtime_cpu" per second of the process's CPU time (the steadier figure on a
// loaded machine: the wall time also holds waits for the save and analytics writes), "aim_x" what
// they are meant to reach.
#include <algorithm>
#include <ctime>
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

constexpr double kAimTimesRealTime = 200.0;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Runs the plays once per iteration and reports the counters above.
template <class PlayAll>
void Measure(benchmark::State& state, int frames, PlayAll playAll) {
    double cpu = 0.0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        playAll();
        cpu += ProcessCpuSeconds() - start;
    }
    const double sim = frames / 60.0;
    const double simTotal = sim * static_cast<double>(state.iterations());
    state.counters["sim_s"] = sim;
    state.counters["x_realtime"] = benchmark::Counter(simTotal, benchmark::Counter::kIsRate);
    state.counters["x_realtime_cpu"] = cpu > 0.0 ? simTotal / cpu : 0.0;
    state.counters["aim_x"] = kAimTimesRealTime;
}
}  // namespace

static void BM_PlayStage(benchmark::State& state) {
    const std::vector<StagePlay> plays = Plays();
    const auto it = std::find_if(plays.begin(), plays.end(), [&](auto& p) { return p.stage == state.range(0); });
    if (it == plays.end()) {
        state.SkipWithError("no solution for this stage in plays.json");
        return;
    }
    Measure(state, it->frames, [&] { Play(*it); });
}
BENCHMARK(BM_PlayStage)->DenseRange(1, 20)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_PlayAllStages(benchmark::State& state) {
    const std::vector<StagePlay> plays = Plays();
    int frames = 0;
    for (const StagePlay& p : plays) frames += p.frames;
    Measure(state, frames, [&] {
        for (const StagePlay& p : plays) Play(p);
    });
}
BENCHMARK(BM_PlayAllStages)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
