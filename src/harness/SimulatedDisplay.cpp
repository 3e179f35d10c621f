// The simulated display's refreshes.
#include "harness/SimulatedDisplay.h"

#include "harness/LiveLoop.h"

using namespace engine;

void RunOnSimulatedDisplay(double refreshHz, float dt, int frames, Engine& engine, ScriptedInput& script,
                           const std::function<void()>& afterFrame) {
    LiveLoop loop(dt, 0.0);
    script.byFrame = false;
    // Mid-frame, so the clock's rounding never moves an event across a frame's edge.
    for (int f = 0; f <= script.LastFrame(); ++f) loop.Queue((f + 0.5) * dt, [&script, f] { script.Feed(f); });
    for (long refresh = 1; loop.framesRun() < frames; ++refresh)
        loop.Refresh(static_cast<double>(refresh) / refreshHz, [&](bool) {
            if (loop.framesRun() > frames) return;
            engine.Frame(dt);
            afterFrame();
        });
}
