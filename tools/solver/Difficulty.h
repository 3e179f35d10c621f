// How hard a clear is to play: the share of tries that still clear when each launch's drag end
// point slips by up to kSlip pixels either way (seeded, so the same clear always gets the same
// share). 1 is a clear that forgives, near 0 one that only the exact drags make.
#pragma once

#include <random>

#include <nlohmann/json.hpp>

#include "GameRunner.h"

struct Difficulty {
    static constexpr float kSlip = 8.0f;  // pixels, along x and along y
    static constexpr int kTries = 50;
    static constexpr unsigned kSeed = 1;

    // `script`: an input script that clears in `frames`; a slipped try gets two seconds more.
    static double Of(GameRunner& runner, const nlohmann::ordered_json& script, int frames, int tries = kTries);
    // A whole number in [-most, most], the same on every machine (mt19937's numbers are; a
    // distribution's are not).
    static int Draw(std::mt19937& random, int most);
    // The script with each drag's end point moved by a slip, its moves along with it.
    static nlohmann::ordered_json Slipped(const nlohmann::ordered_json& script, std::mt19937& random);
};
