// Beam search over holds: a state is a launch plan, what the character holds when the next launch
// is due, and the game paused there (a snapshot). Depth by depth the states of the beam, best
// first, try their candidates; the first depth with a win gives the fewest jumps that the beam can
// do, and the first state with wins its clear (the one of them that is over soonest). The beam keeps the states nearest the goal, spread over the
// blocks held; when it finds no clear within the jumps allowed it is widened and searched again
// (plays already made are remembered, not played again).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameRunner.h"
#include "LaunchPlan.h"

struct Solution {
    static constexpr int kMargin = 10;  // frames past the win, for the result scene to load
    LaunchPlan plan;
    int frames = 0;  // frames to run the script for: the win plus a margin
    int jumps = 0;
};

struct SearchLimits {
    int maxJumps = 8;
    std::vector<int> widths{4, 12};  // beam widths, tried in turn
};

class StageSearch {
public:
    StageSearch(GameRunner& runner, SearchLimits limits) : runner_(runner), limits_(std::move(limits)) {}

    std::optional<Solution> Solve();

private:
    struct Node;
    std::optional<Solution> Beam(const Node& root, int width, class Candidates& candidates);

    GameRunner& runner_;
    SearchLimits limits_;
    std::map<std::string, Outcome> played_;  // by the plan's description
};
