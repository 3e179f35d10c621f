// Cost of one physics step: the puppet in its arena, raw Bullet against PhysicsWorld.
#include <benchmark/benchmark.h>

#include "EngineScene.h"
#include "RawBulletScene.h"

namespace engine::bench {
namespace {

constexpr int kSteps = 15000;  // 300 s of play, 100 launches

template <class Scene>
void RunSteps(benchmark::State& state) {
    const BenchScene description = BenchScene::Make();
    Scene scene(description);
    int step = 0;
    int launch = 0;
    float lowest = 1e9f;
    for (auto _ : state) {
        if (step++ % BenchScene::kLaunchEvery == 0) scene.Launch(BenchScene::LaunchVelocity(launch++));
        benchmark::DoNotOptimize(scene.Step());
        lowest = std::min(lowest, scene.PelvisPosition().y);
    }
    state.counters["lowest_pelvis_m"] = lowest;  // stays in the arena: the floor is at 0
}

void BM_RawBulletStep(benchmark::State& state) { RunSteps<RawBulletScene>(state); }
void BM_PhysicsWorldStep(benchmark::State& state) { RunSteps<EngineScene>(state); }

BENCHMARK(BM_RawBulletStep)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsWorldStep)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
