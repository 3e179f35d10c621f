// The browser's frame loop: one frame per animation frame of the page, timed by the page's clock.
// The fixed physics step inside Engine::Frame is the desktop's. The page learns of the first frame
// (Module.onFirstFrame), can read the mean time of a frame's work (_fd_frame_work_ms) and can pause
// the game (_fd_pause: a phone held sideways, a tab another has taken over).
#include "harness/WindowLoop.h"

#include <algorithm>
#include <utility>

#include <emscripten.h>

#include "harness/SdlInput.h"

using namespace engine;

namespace {

struct Loop {
    const HarnessOptions& options;
    Engine& engine;
    SdlInput sdl;
    Window& window;
    std::function<void()> afterFrame;
    double last = 0.0;       // ms, the page's clock
    int frame = 0;
    double workMs = 0.0;     // of the frames since the last reading
    int workFrames = 0;
    bool paused = false;     // no frames run; input is read and dropped
};

Loop* running = nullptr;

void Step(void* arg) {
    Loop& l = *static_cast<Loop*>(arg);
    SDL_Event e;
    while (l.window.PollEvent(e)) l.sdl.Handle(e);  // a page does not close itself: no quit
    const double now = emscripten_get_now();
    if (l.paused) {
        l.last = now;
        return;
    }
    // Scripted or recorded runs keep their fixed frame time; a live game follows the clock.
    const float dt = l.options.frames >= 0 || !l.options.inputFile.empty() || !l.options.recordFile.empty()
                         ? l.options.dt
                         : std::clamp(static_cast<float>((now - l.last) / 1000.0), 0.001f, 0.1f);
    l.last = now;
    l.engine.Frame(dt);
    l.afterFrame();
    l.workMs += emscripten_get_now() - now;
    ++l.workFrames;
    if (l.frame++ == 0) EM_ASM(if (Module["onFirstFrame"]) Module["onFirstFrame"]());
    if (l.options.frames >= 0 && l.frame >= l.options.frames) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void fd_pause(int paused) {
    if (running) running->paused = paused != 0;
}

// The mean milliseconds of work (input, the frame, drawing) per frame since the last call.
extern "C" EMSCRIPTEN_KEEPALIVE double fd_frame_work_ms() {
    if (!running || running->workFrames == 0) return 0.0;
    const double mean = running->workMs / running->workFrames;
    running->workMs = 0.0;
    running->workFrames = 0;
    return mean;
}

void RunWindowLoop(const HarnessOptions& o, Engine& engine, Input& input, Window& window,
                   std::function<void()> afterFrame) {
    // Lives as long as the page. The caller's frame (the engine, its systems, the window) stays too:
    // the main loop leaves main by a JS exception that keeps the stack where it was, as long as no
    // caller on the way out restores it (main_web.cpp keeps main free of cleanups for that).
    running = new Loop{o, engine, SdlInput(input, engine, window), window, std::move(afterFrame), emscripten_get_now()};
    emscripten_set_main_loop_arg(&Step, running, 0, 1);
}
