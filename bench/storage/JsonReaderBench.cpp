// The JSON reader's cost against the size of one object: linear in its member count (the
// ordered-object insert it replaces searched every earlier member, which was quadratic).
#include <string>

#include <benchmark/benchmark.h>

#include "platform/storage/JsonReader.h"

namespace {

std::string ObjectOf(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

void BM_ParseOneLargeObject(benchmark::State& state) {
    const std::string text = ObjectOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string error;
        auto j = engine::ParseJson(text, error);
        benchmark::DoNotOptimize(j);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseOneLargeObject)->RangeMultiplier(10)->Range(100, 100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
