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
};

}  // namespace engine
