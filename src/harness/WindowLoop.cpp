// The desktop's frame loop: as fast as the buffer swap allows, timed by the clock.
#include "harness/WindowLoop.h"

#include <algorithm>
#include <chrono>

#include "harness/SdlInput.h"

using namespace engine;

void RunWindowLoop(const HarnessOptions& o, Engine& engine, Input& input, Window& window) {
    SdlInput sdl(input, engine, window);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool running = true;
    for (int f = 0; running && (o.frames < 0 || f < o.frames); ++f) {
        SDL_Event e;
        while (window.PollEvent(e)) running &= sdl.Handle(e);
        const auto now = Clock::now();
        // Scripted runs keep their fixed frame time; a live game follows the clock.
        const float dt = o.frames >= 0 || !o.inputFile.empty()
                             ? o.dt
                             : std::clamp(std::chrono::duration<float>(now - last).count(), 0.001f, 0.1f);
        last = now;
        engine.Frame(dt);
        if (f + 1 < o.frames || o.frames < 0) window.Swap();
    }
}
