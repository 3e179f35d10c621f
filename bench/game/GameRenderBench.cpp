// The game scene drawn at 630 x 1120 (a hidden window; Mesa's software renderer here).
#include <filesystem>

#include <benchmark/benchmark.h>

#include "support/BenchGame.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/data/Assets.h"
#include "platform/render/Window.h"
#include "platform/systems/EngineSystems.h"

using namespace engine;

// Times only drawing and swapping: the stage is loaded and stepped before the loop, so each
// iteration draws the same standing scene.
static void BM_DrawGameScene(benchmark::State& state) {
    std::string error;
    auto window = Window::Create({"bench", HeadlessGame::kScreenWidth, HeadlessGame::kScreenHeight, false, false, true}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = Renderer::Create(error);
    {
        HeadlessGame::Setup setup = BenchGameSetup("fd_bench_render", {});
        // Taken from the window's drawable, which can differ from the size asked for on a scaled
        // display.
        setup.screenWidth = window->DrawableSize().x;
        setup.screenHeight = window->DrawableSize().y;
        HeadlessGame game(setup);
        Engine& engine = game.engine();
        SceneRenderer& scene = game.systems().EnableRendering(*renderer);
        // Leaves drawing to the explicit DrawFrame calls, so the engine frames below only advance
        // the scene.
        scene.drawEveryFrame = false;
        HeadlessGame::LoadGameScene(engine, static_cast<int>(state.range(0)));
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
        for (auto _ : state) {
            scene.DrawFrame();
            window->Swap();
        }
        // Counts the last frame alone, not a sum over the iterations.
        state.counters["draw_calls"] = static_cast<double>(renderer->LastFrameStats().drawCalls);
    }
    // The block above has already destroyed the game, whose systems draw through this renderer;
    // the window still exists here.
    renderer.reset();
}
BENCHMARK(BM_DrawGameScene)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
