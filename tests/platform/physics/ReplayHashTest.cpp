// The replay hash: positions count to 1e-4, frames chain in order, and no value is out of its reach.
#include "platform/physics/ReplayHash.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using engine::ReplayHash;
using engine::Vec3;

namespace {
uint64_t HashOf(const std::vector<std::vector<Vec3>>& frames) {
    ReplayHash h;
    for (const auto& f : frames) h.AddFrame(f);
    return h.Value();
}
}  // namespace

TEST(ReplayHashTest, PositionsCountToTheTenThousandthAndFramesInOrder) {
    const Vec3 a(1.00001f, -2.0f, 0.0f), b(1.00002f, -2.0f, -0.0f), c(1.0002f, -2.0f, 0.0f);
    EXPECT_EQ(HashOf({{a}}), HashOf({{b}}));  // the same after rounding
    EXPECT_NE(HashOf({{a}}), HashOf({{c}}));
    EXPECT_NE(HashOf({{a}, {c}}), HashOf({{c}, {a}}));
    EXPECT_NE(HashOf({{a, c}}), HashOf({{c, a}}));
    EXPECT_NE(HashOf({{a}}), HashOf({{a, a}}));
    EXPECT_NE(HashOf({{}}), HashOf({}));
    // Values past any rounding hash as one marker, without overflow.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(HashOf({{Vec3(nan, 0, 0)}}), HashOf({{Vec3(inf, 0, 0)}}));
    EXPECT_NE(HashOf({{Vec3(nan, 0, 0)}}), HashOf({{Vec3(0, 0, 0)}}));
    EXPECT_EQ(ReplayHash::Hex(0xd223adeef11a6ca3ull), "d223adeef11a6ca3");
    EXPECT_EQ(ReplayHash::Hex(1), "0000000000000001");
}
