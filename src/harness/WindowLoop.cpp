// The desktop's frame loop.
#include "harness/WindowLoop.h"

#include <SDL2/SDL.h>

#include "harness/LiveLoop.h"
#include "harness/SdlInput.h"

using namespace engine;

namespace {
// Runs the game in a window, in one of two ways chosen by the options. A scripted run handles
// waiting events, runs one frame and swaps, without looking at the clock. A live run queues events
// under their timestamps and lets LiveLoop decide how many fixed frames each refresh runs.
void RunScripted(const HarnessOptions& o, Engine& engine, SdlInput& sdl, Window& window, const std::function<void()>& afterFrame) {
    bool running = true;
    for (int f = 0; running && (o.frames < 0 || f < o.frames); ++f) {
        SDL_Event e;
        while (window.PollEvent(e)) running &= sdl.Handle(e);
        engine.Frame(o.dt);
        afterFrame();
        // With 3 frames it swaps after the first two only, leaving the last image unswapped.
        if (f + 1 < o.frames || o.frames < 0) window.Swap();
    }
}

void RunLive(const HarnessOptions& o, Engine& engine, SdlInput& sdl, Window& window, SceneRenderer& scene,
             const std::function<void()>& afterFrame) {
    LiveLoop loop(o.dt, SdlClockSeconds());
    bool running = true;
    while (running) {
        SDL_Event e;
        // The event is captured by value, since e is overwritten by the next poll before the
        // queued call may run.
        while (window.PollEvent(e))
            loop.Queue(e.common.timestamp / 1000.0, [&sdl, &running, e] { running &= sdl.Handle(e); });
        const int ran = loop.Refresh(SdlClockSeconds(), [&](bool last) {
            scene.drawEveryFrame = last;
            engine.Frame(o.dt);
            afterFrame();
        });
        if (ran > 0) {
            window.Swap();
        } else {
            // Nothing new to show: wait for the next game frame instead of drawing this one again.
            const double wait = loop.NextFrameDue() - SdlClockSeconds();
            // The cast rounds down, so 0.0167 s sleeps 16 ms and does not ask for more than the
            // wait.
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
}
}  // namespace

void RunWindowLoop(const HarnessOptions& o, Engine& engine, Input& input, Window& window, SceneRenderer& scene,
                   std::function<void()> afterFrame) {
    SdlInput sdl(input, engine, window);
    if (o.frames >= 0 || !o.inputFile.empty()) RunScripted(o, engine, sdl, window, afterFrame);
    else RunLive(o, engine, sdl, window, scene, afterFrame);
}
