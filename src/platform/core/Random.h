// The seedable random source.
#pragma once

#include <cstdint>

namespace engine {

struct Random {
    static constexpr uint32_t kDefaultSeed = 12345u;  // the seed of a run that sets none
    static void InitState(uint32_t seed);
    // Uniform in the closed range [min, max].
    static float Range(float min, float max);
    // Uniform in [min, max).
    static int Range(int min, int max);
    // [0, 1] from one 32-bit draw of a generator. The standard library's distributions are each
    // library's own algorithm (libstdc++ and libc++ differ), so draws that can reach the simulation
    // are mapped here, the same on every platform.
    static float Unit(uint32_t draw);
};

}  // namespace engine
