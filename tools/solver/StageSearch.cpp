// Depth by depth: run all candidates, stop at the first wins, keep new holds for the next depth.
#include "StageSearch.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include <glm/geometric.hpp>

#include "BlockTrack.h"
#include "Candidates.h"

namespace {
struct Node {
    LaunchPlan plan;
    Outcome at;
    int snapshot = GameRunner::kStart;  // the game paused at plan.EndFrame()
    int parent = GameRunner::kStart;    // the snapshot its last launch was played from
};

// How near the goal the held blocks are, for choosing among many states.
float GoalDistance(const Outcome& at) {
    glm::vec2 goal(0.0f);
    for (const StageBlock& b : at.blocks)
        if (b.goal) goal = b.position;
    return glm::length(goal - at.hands);
}
}  // namespace

int StageSearch::FirstWinFrame(const LaunchPlan& plan, int upTo, int from) {
    int lo = plan.ReleaseFrame(plan.launches.size() - 1), hi = upTo;  // lo has not won yet, hi has
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (runner_.Run(Play{plan, mid, from}).Won() ? hi : lo) = mid;
    }
    return hi;
}

std::optional<Solution> StageSearch::Solve() {
    const int rootSnapshot = runner_.NewSnapshot();
    Node root{LaunchPlan{}, runner_.Run(Play{LaunchPlan{}, LaunchPlan::kFirstReady, GameRunner::kStart, rootSnapshot}), rootSnapshot};
    if (!root.at.valid) return std::nullopt;
    const bool moving = std::any_of(root.at.blocks.begin(), root.at.blocks.end(), [](auto& b) { return b.moving; });
    BlockTrack track(runner_);
    Candidates candidates(track, moving);
    std::vector<Node> frontier{root};
    // States kept per set of held blocks, over all depths: a hold reached again later may swing
    // differently or meet its movers elsewhere, so it gets a few chances.
    std::map<std::string, int> kept{{root.at.HoldKey(), limits_.keepPerHold}};
    for (int depth = 1; depth <= limits_.maxJumps && !frontier.empty(); ++depth) {
        // State by state, nearest the goal first; the depth ends early at the first state with wins.
        std::vector<Play> plays;
        std::vector<Outcome> out;
        std::vector<std::string> from;  // per play: what its state held
        std::optional<size_t> best;
        int bestFrame = 0;
        for (const Node& n : frontier) {
            const size_t first = plays.size();
            for (const Launch& l : candidates.From(n.plan, n.at)) {
                LaunchPlan p = n.plan.With(l);
                plays.push_back({p, p.EndFrame(), n.snapshot});
                from.push_back(n.at.HoldKey());
            }
            std::vector<Outcome> batch = runner_.Run(std::vector<Play>(plays.begin() + first, plays.end()));
            out.insert(out.end(), batch.begin(), batch.end());
            // Of the wins, the few that were due soonest are timed to the frame.
            std::vector<size_t> wins;
            for (size_t i = first; i < out.size(); ++i)
                if (out[i].Won()) wins.push_back(i);
            std::stable_sort(wins.begin(), wins.end(), [&](size_t a, size_t b) { return plays[a].frames < plays[b].frames; });
            if (wins.size() > 3) wins.resize(3);
            for (size_t i : wins)
                if (const int f = FirstWinFrame(plays[i].plan, plays[i].frames, plays[i].from); !best || f < bestFrame) best = i, bestFrame = f;
            if (best) break;
        }
        std::fprintf(stderr, "  depth %d: %zu states, %zu plays", depth, frontier.size(), plays.size());
        if (best) {
            std::fprintf(stderr, ", won\n");
            constexpr int kMargin = 10;  // frames past the win, for the result scene to load
            return Solution{plays[*best].plan, bestFrame + kMargin, out[*best].operations};
        }
        // New holds, nearest the goal first.
        std::vector<Node> next;
        size_t holds = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            if (!out[i].Holding() || out[i].HoldKey() == from[i]) continue;
            int& count = kept[out[i].HoldKey()];
            holds += count == 0;
            if (count++ < limits_.keepPerHold) next.push_back({plays[i].plan, out[i], GameRunner::kStart, plays[i].from});
        }
        std::stable_sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return GoalDistance(a.at) < GoalDistance(b.at); });
        if (static_cast<int>(next.size()) > limits_.maxFrontier) next.resize(limits_.maxFrontier);
        std::fprintf(stderr, ", %zu new holds\n", holds);
        for (const Node& n : next) std::fprintf(stderr, "    %s -> %s\n", n.plan.Describe().c_str(), n.at.HoldKey().c_str());
        // The new states are played once more from their parents and kept paused there.
        std::vector<Play> keep;
        for (Node& n : next) {
            n.snapshot = runner_.NewSnapshot();
            keep.push_back({n.plan, n.plan.EndFrame(), n.parent, n.snapshot});
        }
        runner_.Run(keep);
        for (const Node& n : frontier) runner_.Release(n.snapshot);
        frontier = std::move(next);
    }
    return std::nullopt;
}
