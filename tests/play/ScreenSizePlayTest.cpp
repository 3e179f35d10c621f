// One game at every screen size: every shipped proof, its gestures scaled with the screen, clears
// its stage with its jumps on phones of the design's shape and of a taller one, and in a desktop
// window resized wider, shorter or to landscape, as it does at 630 x 1120.
#include <string>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/PlayRun.h"

namespace {
using namespace play_test;

struct Size {
    int width, height;
};
const Size kSizes[] = {
    {360, 640},    // a small phone of the design's shape
    {1080, 1920},  // a large one
    {720, 1560},   // taller phones
    {1170, 2532},
    {900, 1120},   // the window resized wider
    {630, 860},    // ... shorter
    {1280, 720},   // ... to landscape
};
}  // namespace

class ScreenSize : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenSize, EveryProofScaledWithTheScreenClears) {
    const Size size = GetParam();
    const std::string screen = "--screen " + std::to_string(size.width) + "x" + std::to_string(size.height);
    const json plays = ReadJson(std::string(FD_PLAY_DIR) + "/plays.json");
    test::TempDir dir;
    for (int stage = 1; stage <= test::ShippedStages(); ++stage) {
        const json events = OnScreen(Proof(stage), size.width, size.height);
        const json dump = PlayStage(dir, stage, WriteInput(dir, events), ProofFrames(stage), screen);
        ASSERT_TRUE(dump.is_object()) << "stage " << stage << ": the run failed";
        const Outcome o = OutcomeOf(dump);
        EXPECT_TRUE(o.cleared) << "stage " << stage << " at " << size.width << "x" << size.height;
        EXPECT_EQ(o.jumps, plays[std::to_string(stage)]["jumps"]) << "stage " << stage;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSize, ::testing::ValuesIn(kSizes), [](const ::testing::TestParamInfo<Size>& p) {
    return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
});
