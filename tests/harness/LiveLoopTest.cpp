// The live game's clock: 60 game frames a second at any refresh rate, input delivered to the game
// frame its time falls in, a stall caught up by a few frames and the rest dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "harness/LiveLoop.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Refresh times of a display: `hz` with a little jitter, or (hz 0) no vsync at all: irregular gaps.
std::vector<double> Refreshes(double hz, double seconds, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<double> out;
    if (hz > 0) {
        std::uniform_real_distribution<double> jitter(-0.0005, 0.0005);
        for (long k = 1; k / hz <= seconds; ++k) out.push_back(k / hz + jitter(rng));
    } else {
        std::uniform_real_distribution<double> gap(0.0002, 0.004);
        for (double t = gap(rng); t <= seconds; t += gap(rng)) out.push_back(t);
    }
    return out;
}
}  // namespace

TEST(LiveLoop, RunsSixtyGameFramesASecondAtEveryRefreshRateEvenlyPaced) {
    for (double hz : {30.0, 60.0, 90.0, 120.0, 144.0, 240.0, 0.0}) {
        SCOPED_TRACE(hz > 0 ? std::to_string(hz) + " Hz" : "no vsync");
        LiveLoop loop(kFrame, 0.0);
        const std::vector<double> refreshes = Refreshes(hz, 10.0, 7);
        int least = 100, most = 0;
        for (double t : refreshes) {
            const int ran = loop.Refresh(t, [](bool) {});
            least = std::min(least, ran);
            most = std::max(most, ran);
        }
        EXPECT_NEAR(static_cast<double>(loop.framesRun()), 600.0, 1.0);
        if (hz == 30.0) {
            EXPECT_EQ(least, 2);  // two frames every refresh, never one then three
        }
        if (hz >= 60.0) {
            EXPECT_EQ(most, 1);  // never two at once
        }
        if (hz == 60.0) {
            EXPECT_EQ(least, 1);  // one every refresh, jitter or not
        }
    }
}

TEST(LiveLoop, DrawsTheLastFrameOfEachRefreshOnly) {
    LiveLoop loop(kFrame, 0.0);
    std::vector<bool> last;
    loop.Refresh(1.0 / 30.0, [&](bool l) { last.push_back(l); });
    EXPECT_EQ(last, (std::vector<bool>{false, true}));
}

TEST(LiveLoop, DeliversEachEventToTheGameFrameItsTimeFallsIn) {
    for (double hz : {30.0, 60.0, 120.0, 144.0, 0.0}) {
        SCOPED_TRACE(hz > 0 ? std::to_string(hz) + " Hz" : "no vsync");
        // An event in every frame's first four fifths, at a different point in each.
        std::vector<double> times;
        for (int f = 0; f < 300; ++f) times.push_back((f + 0.05 + 0.75 * std::fmod(f * 0.37, 1.0)) * kFrame);
        LiveLoop loop(kFrame, 0.0);
        std::vector<int> deliveredIn(times.size(), -1);
        size_t polled = 0;
        int frame = 0;
        for (double t : Refreshes(hz, 5.0, 3)) {
            // A poll at the refresh gathers what happened since the last one.
            for (; polled < times.size() && times[polled] <= t; ++polled)
                loop.Queue(times[polled], [&deliveredIn, &frame, i = polled] { deliveredIn[i] = frame; });
            loop.Refresh(t, [&](bool) { ++frame; });
        }
        // Delivered before frame n runs, with `frame` still counting the n frames that ran before it.
        for (size_t i = 0; i < times.size(); ++i)
            ASSERT_EQ(deliveredIn[i], static_cast<int>(times[i] / kFrame)) << "event " << i << " at " << times[i] << " s";
    }
}

TEST(LiveLoop, AStallRunsAFewFramesThenDropsTheRestAndKeepsEveryEvent) {
    LiveLoop loop(kFrame, 0.0);
    for (int k = 1; k <= 60; ++k) loop.Refresh(k * kFrame, [](bool) {});
    ASSERT_EQ(loop.framesRun(), 60);
    // Half a second without a refresh, with three presses in it.
    std::vector<int> delivered;
    for (int i = 0; i < 3; ++i) loop.Queue(1.1 + 0.1 * i, [&delivered, i] { delivered.push_back(i); });
    const double after = 1.5;
    EXPECT_EQ(loop.Refresh(after, [](bool) {}), LiveLoop::kMaxCatchUp);
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2}));
    // Then back to one frame a refresh from where the stall ended, not a burst to make up for it.
    for (int k = 1; k <= 60; ++k) EXPECT_EQ(loop.Refresh(after + k * kFrame, [](bool) {}), 1) << k;
    EXPECT_EQ(loop.framesRun(), 60 + LiveLoop::kMaxCatchUp + 60);
    EXPECT_NEAR(loop.NextFrameDue(), after + 61 * kFrame, kFrame / 4);
}
