// The browser's frame loop: the page's animation frames are the refreshes. A live game runs fixed
// game frames against the clock (LiveLoop), as on the desktop; a scripted run one frame per
// animation frame. The page learns of the first frame (Module.onFirstFrame), can read the mean time
// of a refresh's work (_fd_frame_work_ms) and the game frames run (_fd_game_frames), and can pause
// the game (_fd_pause: a phone held sideways, a tab another has taken over).
#include "harness/WindowLoop.h"

#include <optional>
#include <utility>

#include <emscripten.h>

#include "harness/LiveLoop.h"
#include "harness/SdlInput.h"

using namespace engine;

namespace {

struct Loop {
    const HarnessOptions& options;
    Engine& engine;
    SdlInput sdl;
    Window& window;
    SceneRenderer& scene;
    std::function<void()> afterFrame;
    std::optional<LiveLoop> live;  // none: a scripted run
    int refreshes = 0;
    int scriptedFrames = 0;
    double workMs = 0.0;     // of the refreshes since the last reading
    int workRefreshes = 0;
    bool paused = false;     // no frames run; input is read and dropped
};

Loop* running = nullptr;

void Step(void* arg) {
    Loop& l = *static_cast<Loop*>(arg);
    const double start = emscripten_get_now();
    SDL_Event e;
    if (l.paused) {
        while (l.window.PollEvent(e)) continue;  // input is read and dropped
        return;
    }
    if (l.live) {
        // A page does not close itself: no quit.
        while (l.window.PollEvent(e)) l.live->Queue(e.common.timestamp / 1000.0, [&l, e] { l.sdl.Handle(e); });
        l.live->Refresh(SdlClockSeconds(), [&l](bool last) {
            l.scene.drawEveryFrame = last;
            l.engine.Frame(l.options.dt);
            l.afterFrame();
        });
    } else {
        while (l.window.PollEvent(e)) l.sdl.Handle(e);
        l.engine.Frame(l.options.dt);
        l.afterFrame();
        ++l.scriptedFrames;
    }
    l.workMs += emscripten_get_now() - start;
    ++l.workRefreshes;
    if (l.refreshes++ == 0) EM_ASM(if (Module["onFirstFrame"]) Module["onFirstFrame"]());
    if (l.options.frames >= 0 && l.scriptedFrames >= l.options.frames) emscripten_cancel_main_loop();
}

}  // namespace

// While paused no game frame runs; on resuming the game goes on from that moment, without making up
// for the time it was paused.
extern "C" EMSCRIPTEN_KEEPALIVE void fd_pause(int paused) {
    if (!running) return;
    if (running->paused && !paused && running->live) running->live->Resume(SdlClockSeconds());
    running->paused = paused != 0;
}

// The mean milliseconds of work (input, the game frames, drawing) per refresh since the last call.
extern "C" EMSCRIPTEN_KEEPALIVE double fd_frame_work_ms() {
    if (!running || running->workRefreshes == 0) return 0.0;
    const double mean = running->workMs / running->workRefreshes;
    running->workMs = 0.0;
    running->workRefreshes = 0;
    return mean;
}

// The game frames run so far.
extern "C" EMSCRIPTEN_KEEPALIVE double fd_game_frames() {
    if (!running) return 0.0;
    return static_cast<double>(running->live ? running->live->framesRun() : running->scriptedFrames);
}

void RunWindowLoop(const HarnessOptions& o, Engine& engine, Input& input, Window& window, SceneRenderer& scene,
                   std::function<void()> afterFrame) {
    // Lives as long as the page. The caller's frame (the engine, its systems, the window) stays too:
    // the main loop leaves main by a JS exception that keeps the stack where it was, as long as no
    // caller on the way out restores it (main_web.cpp keeps main free of cleanups for that).
    running = new Loop{o, engine, SdlInput(input, engine, window), window, scene, std::move(afterFrame), std::nullopt};
    if (o.frames < 0 && o.inputFile.empty()) running->live.emplace(o.dt, SdlClockSeconds());
    emscripten_set_main_loop_arg(&Step, running, 0, 1);
}
