// The desktop's frame loop: as fast as the buffer swap allows, timed by the clock.
#include "harness/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "harness/SdlInput.h"

using namespace engine;

void RunWindowLoop(const HarnessOptions& o, Engine& engine, Input& input, Window& window,
                   std::function<void()> afterFrame) {
    SdlInput sdl(input, engine, window);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool running = true;
    for (int f = 0; running && (o.frames < 0 || f < o.frames); ++f) {
        // A live game being recorded keeps the fixed frame time, paced to the clock.
        const bool recordingLive = !o.recordFile.empty() && o.frames < 0 && o.inputFile.empty();
        if (recordingLive) std::this_thread::sleep_until(last + std::chrono::duration<float>(o.dt));
        SDL_Event e;
        while (window.PollEvent(e)) running &= sdl.Handle(e);
        const auto now = Clock::now();
        // Scripted runs keep their fixed frame time; a live game follows the clock.
        const float dt = o.frames >= 0 || !o.inputFile.empty() || recordingLive
                             ? o.dt
                             : std::clamp(std::chrono::duration<float>(now - last).count(), 0.001f, 0.1f);
        last = now;
        engine.Frame(dt);
        afterFrame();
        if (f + 1 < o.frames || o.frames < 0) window.Swap();
    }
}
