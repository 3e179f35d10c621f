// How hard a clear is to play: the share of tries that still clear when each launch's drag end
// point slips by up to kSlip pixels either way (seeded, so the same plan always gets the same
// share). 1 is a clear that forgives, near 0 one that only the exact drags make.
#pragma once

#include "GameRunner.h"
#include "LaunchPlan.h"

struct Difficulty {
    static constexpr float kSlip = 8.0f;  // pixels, along x and along y
    static constexpr int kTries = 50;
    static constexpr unsigned kSeed = 1;

    // `frames`: the frames the plan's clear takes; a slipped try gets two seconds more.
    static double Of(GameRunner& runner, const LaunchPlan& plan, int frames, int tries = kTries);
};
