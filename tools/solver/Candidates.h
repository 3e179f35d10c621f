// The launches worth trying from a hold: aimed throws at each other block (a parabola from the
// hands to where the block will be: the softest with small spreads around it, a flatter and a
// higher one), and a coarse fan of directions and powers for what aiming misses. On stages with movers the throws are
// timed: the waits over a mover's cycle whose throws are softest (the target passing near, the
// held block carrying the hands towards it) are tried, so a block reachable only at part of its
// cycle is caught there; on still stages a short wait catches the body's swing.
#pragma once

#include <string>
#include <vector>

#include "BlockTrack.h"
#include "LaunchPlan.h"
#include "Outcome.h"

class Candidates {
public:
    static constexpr float kGravity = 9.81f;  // world units per second squared, downwards
    static constexpr float kMaxPower = 16.0f; // the player's MaxPower
    static constexpr int kMaxWait = 180;      // frames: the longest wait, about a mover's cycle
    static constexpr int kWaitStep = 10;      // frames between the waits looked at
    static constexpr int kTimedWaits = 2;     // the softest waits tried per target (and no wait)

    Candidates(BlockTrack& track, bool moving) : track_(track), moving_(moving) {}

    // `at` is the state at plan.EndFrame(): the frame the next launch is due.
    std::vector<Launch> From(const LaunchPlan& plan, const Outcome& at);
    // Only the aimed throws at the blocks of `targets` (paths), no fan.
    std::vector<Launch> Toward(const LaunchPlan& plan, const Outcome& at, const std::vector<std::string>& targets);

private:
    struct Throw {
        float t, angle, power;
    };
    // The throws that reach `target` from the hold after `wait` frames, softest first.
    std::vector<Throw> Throws(const LaunchPlan& plan, const Outcome& at, const StageBlock& target, int wait);
    // The aimed throws at one block, timed against the movers.
    void AimAt(const LaunchPlan& plan, const Outcome& at, const StageBlock& target, std::vector<Launch>& out);
    static std::vector<Launch> Distinct(const std::vector<Launch>& raw);
    void Aim(const std::vector<Throw>& throws, int wait, std::vector<Launch>& out) const;
    static void Fan(int wait, bool fromGround, std::vector<Launch>& out);

    BlockTrack& track_;
    bool moving_;
};
