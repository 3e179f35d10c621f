// How a drag becomes a launch, as the player plays it and the solver, benchmarks and tests plan it.
#pragma once

struct LaunchTuning {
    static constexpr float kDragScale = 0.03f;  // launch speed (world units per second) per design pixel dragged
    static constexpr float kBoost = 1.05f;      // the impulse's factor on the launch speed
    static constexpr int kWindUpFrames = 11;    // the first launch leaves this many frames after its release
};
