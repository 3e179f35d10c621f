// The seeded random source: its own mappings of the generator's draws (not the standard library's
// distributions, which differ between libstdc++ and libc++), so a seed plays alike everywhere.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/core/Random.h"

using engine::Random;

TEST(Random, IntegerRangesHitEveryValueAndNothingOutside) {
    struct Case {
        int min, max;
    };
    for (const Case c : std::vector<Case>{{0, 1}, {0, 3}, {-2, 5}, {7, 8}, {0, 1000}}) {
        Random::InitState(3);
        std::map<int, int> seen;
        for (int i = 0; i < 20000; ++i) ++seen[Random::Range(c.min, c.max)];
        ASSERT_EQ(seen.begin()->first, c.min) << c.min << ".." << c.max;
        ASSERT_EQ(seen.rbegin()->first, c.max - 1) << c.min << ".." << c.max;
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // An empty or reversed range answers its minimum.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 2), 4);
}

TEST(Random, UnitCoversTheClosedRangeExactly) {
    EXPECT_EQ(Random::Unit(0u), 0.0f);
    EXPECT_EQ(Random::Unit(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(Random::Unit(0x80000000u), static_cast<float>(1u << 23) / static_cast<float>((1u << 24) - 1));
}

TEST(Random, ASeedGivesTheSameDrawsAgain) {
    const auto draws = [] {
        Random::InitState(42);
        std::vector<float> v;
        for (int i = 0; i < 8; ++i) v.push_back(static_cast<float>(Random::Range(0, 6)) + Random::Range(0.0f, 1.0f));
        return v;
    };
    EXPECT_EQ(draws(), draws());
}
