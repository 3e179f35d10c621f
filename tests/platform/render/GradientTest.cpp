// Gradient evaluation between, before and after keys.
#include "platform/render/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(const glm::vec4& actual, const glm::vec4& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}

struct Sample {
    float time;
    glm::vec4 expected;
};

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    // Keys given out of order on purpose; alpha keys sit at other times than the colour keys.
    const Gradient gradient({{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.0f}, {{0, 1, 0}, 0.25f}},
                            {{0.0f, 1.0f}, {1.0f, 0.5f}});
    const Sample samples[] = {
        {-1.0f, {1, 0, 0, 1}},         // before the first keys: held
        {0.0f, {1, 0, 0, 1}},
        {0.125f, {0.5f, 0.5f, 0, 1}},  // halfway red to green
        {0.25f, {0, 1, 0, 1}},
        {0.625f, {0, 0.5f, 0.5f, 0.75f}},
        {0.75f, {0, 1.0f / 3, 2.0f / 3, 0.5f}},
        {1.0f, {0, 0, 1, 0}},
        {2.0f, {0, 0, 1, 0}},  // after the last keys: held
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        ExpectNear(gradient.Evaluate(s.time), s.expected);
    }
}

TEST(GradientTest, WithoutKeysIsOpaqueWhite) {
    ExpectNear(Gradient().Evaluate(0.3f), {1, 1, 1, 1});
    ExpectNear(Gradient({{{0.2f, 0.4f, 0.6f}, 0.5f}}, {}).Evaluate(0.0f), {0.2f, 0.4f, 0.6f, 1});
    ExpectNear(Gradient({}, {{0.25f, 0.7f}}).Evaluate(1.0f), {1, 1, 1, 0.25f});
}

TEST(GradientTest, BetweenRunsFromStartToEndIncludingAlpha) {
    const Gradient gradient = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 0.5f});
    ExpectNear(gradient.Evaluate(0.0f), {1, 0, 0, 1});
    ExpectNear(gradient.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.75f});
    ExpectNear(gradient.Evaluate(1.0f), {0, 0, 1, 0.5f});
}

}  // namespace
}  // namespace engine
