// Aiming as long as one likes: the first launch of a proof, held still before the finger lifts or
// dragged slowly, still takes off and reaches its first hold, on the first stages; the feet that
// come down during the wind-up are the take-off's, not a landing. A launch that lands on the floor
// after a real flight, or never leaves it, still fails.
#include <string>

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/PlayRun.h"

namespace {
using namespace play_test;

struct Aim {
    int span;  // frames the first drag takes (0: as recorded)
    int hold;  // frames the finger rests before it lifts
};
// Holds of 0 to 120 frames, slow drags, and both at once.
constexpr Aim kAims[] = {{0, 0},  {0, 5},  {0, 10}, {0, 15}, {0, 20},  {0, 30},  {0, 45},  {0, 60},
                         {0, 90}, {0, 120}, {45, 0}, {90, 0}, {120, 0}, {60, 60}, {90, 120}};
}  // namespace

class TakeOff : public ::testing::TestWithParam<int> {};

TEST_P(TakeOff, AHeldOrSlowFirstLaunchReachesItsHold) {
    const int stage = GetParam();
    test::TempDir dir;
    for (const Aim& aim : kAims) {
        json events = Proof(stage);
        const int added = SlowAndHoldFirstGesture(events, aim.span, aim.hold);
        const std::vector<Gesture> g = Gestures(events);
        ASSERT_FALSE(g.empty());
        // Up to the frame the next drag begins: the first launch is done with and hangs on its hold.
        const bool single = g.size() == 1;
        const int frames = single ? ProofFrames(stage) + added : events[g[1].began]["frame"].get<int>();
        const json dump = PlayStage(dir, stage, WriteInput(dir, events), frames);
        ASSERT_TRUE(dump.is_object()) << "the run failed";
        const Outcome o = OutcomeOf(dump);
        const std::string what = "stage " + std::to_string(stage) + ", drag over " + std::to_string(aim.span) +
                                 " frames, held " + std::to_string(aim.hold);
        EXPECT_EQ(o.jumps, 1) << what;
        if (single) {
            EXPECT_TRUE(o.cleared) << what;
        } else {
            EXPECT_FALSE(o.ended) << what << ": the attempt ended at take-off";
            EXPECT_EQ(o.status, 4) << what << ": not hanging on the first hold";  // Grab
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, TakeOff, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& p) { return "Stage" + std::to_string(p.param); });

// Launches that come down on the floor: after a flight, held or not; a release without a drag, a
// fling into the floor and one along it, which never leave it.
TEST(TakeOff, ALandingOrALaunchThatNeverLeavesTheFloorStillFails) {
    const json tap = {{{"frame", 2}, {"type", "tap"}, {"x", 315}, {"y", 300}}};
    auto drag = [&](json from, json to) {
        json e = tap;
        e.push_back({{"frame", 30}, {"type", "drag"}, {"from", from}, {"to", to}, {"frames", 10}});
        return e;
    };
    json release = tap;
    release.push_back({{"frame", 30}, {"type", "tap"}, {"x", 315}, {"y", 600}});
    struct Case {
        const char* what;
        json events;
        int hold;
    } cases[] = {
        {"a flight onto the floor", ReadJson(std::string(FD_PLAY_DIR) + "/FloorLanding.json"), 0},
        {"a flight onto the floor, held 60 frames", ReadJson(std::string(FD_PLAY_DIR) + "/FloorLanding.json"), 60},
        {"a flight onto the floor, held 120 frames", ReadJson(std::string(FD_PLAY_DIR) + "/FloorLanding.json"), 120},
        {"a release without a drag", release, 0},
        {"a fling down into the floor", drag({315, 500}, {315, 800}), 0},
        {"a fling along the floor", drag({500, 500}, {300, 500}), 0},
    };
    test::TempDir dir;
    for (Case& c : cases) {
        SlowAndHoldFirstGesture(c.events, 0, c.hold);
        const json dump = PlayStage(dir, 1, WriteInput(dir, c.events), 200 + c.hold);
        ASSERT_TRUE(dump.is_object()) << c.what << ": the run failed";
        const Outcome o = OutcomeOf(dump);
        EXPECT_TRUE(o.ended && !o.cleared) << c.what;
        EXPECT_EQ(o.jumps, 1) << c.what;
    }
}
