// Frame cost of the demo scene at 630 x 1120: about 100 lit meshes, 40 wall sprites, a ribbon and 20 UI quads.
#include "DemoScene.h"

#include "platform/render/Window.h"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

// Times whole frames of the demo scene. Both benchmarks go through RunFrames, which draws with a
// window, renderer and scene built once on first use and shared from then on. Each part is built
// only if the one before it was, so a null scene stands for a failure at either earlier step, and
// the benchmark is skipped with the stored error.
struct Bench {
    // Members are destroyed in reverse order, so the scene goes before the renderer and the window
    // goes after both.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<DemoScene> scene;
    std::string error;
};

Bench& Shared() {
    static Bench bench = [] {
        Bench b;
        WindowOptions options;
        options.title = "fd_render_bench";
        options.vsync = false;
        b.window = Window::Create(options, b.error);
        if (b.window) b.renderer = Renderer::Create(b.error);
        if (b.renderer) b.scene = std::make_unique<DemoScene>();
        return b;
    }();
    return bench;
}

void RunFrames(benchmark::State& state, bool swap) {
    Bench& b = Shared();
    if (!b.scene) {
        state.SkipWithError(b.error.c_str());
        return;
    }
    const glm::ivec2 size = b.window->DrawableSize();
    for (auto _ : state) {
        b.renderer->BeginFrame(size, {0.55f, 0.75f, 0.95f, 1.0f});
        // Time stays at zero, so the loose cubes hold still and the iterations draw the same
        // picture.
        b.scene->Draw(*b.renderer, size, 0.0f);
        b.renderer->EndFrame();
        if (swap) b.window->Swap();
        // Blocks until the GL commands have completed; without it the timing could cover little
        // more than queuing them.
        glFinish();
    }
    state.counters["draw_calls"] = b.renderer->LastFrameStats().drawCalls;
    state.counters["triangles"] = static_cast<double>(b.renderer->LastFrameStats().triangles);
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
}

// Drawing only, finished with glFinish.
void BM_Frame(benchmark::State& state) { RunFrames(state, false); }
// Drawing and presenting, as the game loop does (vsync off).
void BM_FrameWithSwap(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameWithSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
