// Breadth-first search over holds: every state is a launch plan and what the character holds when
// the next launch is due; each depth tries the candidates of every state of the depth before, so
// the first depth with a win has the fewest jumps the candidates can do.
#pragma once

#include <optional>

#include "GameRunner.h"
#include "LaunchPlan.h"

struct Solution {
    LaunchPlan plan;
    int frames = 0;  // frames to run the script for: the win plus a margin
    int jumps = 0;
};

struct SearchLimits {
    int maxJumps = 8;
    int keepPerHold = 3;    // states kept per set of held blocks, over all depths
    int maxFrontier = 8;    // states kept per depth
};

class StageSearch {
public:
    StageSearch(GameRunner& runner, SearchLimits limits) : runner_(runner), limits_(limits) {}

    std::optional<Solution> Solve();

private:
    // The first frame by which the plan has won, and the plan is known to win at `upTo`.
    int FirstWinFrame(const LaunchPlan& plan, int upTo, int from);

    GameRunner& runner_;
    SearchLimits limits_;
};
