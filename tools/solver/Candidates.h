// The launches worth trying from a hold: aimed throws at each other block (a parabola from the
// hands to where the block will be, for a few flight times, with small spreads around each), and a
// coarse fan of directions and powers for what aiming misses. Every launch is also tried after a
// wait: a few on stages with movers, one on still stages (the body swings on its hold).
#pragma once

#include <vector>

#include "BlockTrack.h"
#include "LaunchPlan.h"
#include "Outcome.h"

class Candidates {
public:
    static constexpr float kGravity = 9.81f;  // world units per second squared, downwards
    static constexpr float kBoost = 1.05f;    // the game's factor on the launch speed
    static constexpr float kMaxPower = 16.0f; // the player's MaxPower

    Candidates(BlockTrack& track, bool moving) : track_(track), moving_(moving) {}

    // `at` is the state at plan.EndFrame(): the frame the next launch is due.
    std::vector<Launch> From(const LaunchPlan& plan, const Outcome& at);

private:
    void Aimed(const LaunchPlan& plan, const Outcome& at, int wait, std::vector<Launch>& out);
    static void Fan(int wait, bool fromGround, std::vector<Launch>& out);

    BlockTrack& track_;
    bool moving_;
};
