// A Mersenne twister behind Random.
#include "platform/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 g(Random::kDefaultSeed);
    return g;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

float Random::Unit(uint32_t draw) {
    // A 24-bit integer mapped onto [0, 1]: exact in a float.
    return static_cast<float>(draw >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Unit(static_cast<uint32_t>(Generator()())); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Draws at or above the last whole multiple of the span are drawn again, so every value is as likely.
    const uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    const uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t draw = 0;
    do {
        draw = static_cast<uint32_t>(Generator()());
    } while (draw >= limit);
    return static_cast<int>(static_cast<uint32_t>(min) + draw % span);
}

}  // namespace engine
