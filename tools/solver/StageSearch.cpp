// Depth by depth: run the candidates of the beam, stop at the first wins, keep the best new holds.
#include "StageSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include <glm/geometric.hpp>

#include "BlockTrack.h"
#include "Candidates.h"

struct StageSearch::Node {
    LaunchPlan plan;
    Outcome at;
    int snapshot = GameRunner::kStart;  // the game paused at plan.EndFrame()
    int parent = GameRunner::kStart;    // the snapshot its last launch was played from
    float score = 0;                    // lower is better
};

namespace {
// States that hold the same blocks with the hands in the same place are one state.
std::string StateKey(const Outcome& at) {
    return at.HoldKey() + std::to_string(std::lround(at.hands.x * 2)) + "," + std::to_string(std::lround(at.hands.y * 2));
}
}  // namespace

std::optional<Solution> StageSearch::Solve() {
    Node root;
    root.snapshot = runner_.NewSnapshot();
    root.at = runner_.Run(Play{LaunchPlan{}, LaunchPlan::kFirstReady, GameRunner::kStart, root.snapshot, false, {}});
    if (!root.at.valid) return std::nullopt;
    const bool moving = std::any_of(root.at.blocks.begin(), root.at.blocks.end(), [](auto& b) { return b.moving; });
    BlockTrack track(runner_);
    Candidates candidates(track, moving);
    std::optional<Solution> found;
    for (int width : limits_.widths) {
        std::fprintf(stderr, "  beam of %d\n", width);
        if ((found = Beam(root, width, candidates))) break;
    }
    runner_.Release(root.snapshot);
    return found;
}

std::optional<Solution> StageSearch::Beam(const Node& root, int width, Candidates& candidates) {
    std::vector<Node> beam{root};
    std::set<std::string> holdsBefore{root.at.HoldKey()};  // held by a beam state of an earlier depth
    const auto release = [&](const std::vector<Node>& nodes) {
        for (const Node& n : nodes)
            if (n.snapshot != root.snapshot) runner_.Release(n.snapshot);
    };
    for (int depth = 1; depth <= limits_.maxJumps && !beam.empty(); ++depth) {
        // Every candidate of every state, best state first; plays made before are taken as they came
        // out. The depth ends at the first state with wins: of them, the one that is over soonest.
        std::vector<Node> tried;
        const Node* best = nullptr;
        size_t played = 0;
        for (const Node& n : beam) {
            const size_t first = tried.size();
            std::vector<Play> plays;
            std::vector<size_t> toPlay;
            for (const Launch& l : candidates.From(n.plan, n.at)) {
                Node c{n.plan.With(l), {}, GameRunner::kStart, n.snapshot};
                if (auto it = played_.find(c.plan.Describe()); it != played_.end()) c.at = it->second;
                else {
                    toPlay.push_back(tried.size());
                    plays.push_back({c.plan, c.plan.EndFrame(), n.snapshot, -1, true, {}});
                }
                tried.push_back(std::move(c));
            }
            const std::vector<Outcome> out = runner_.Run(plays);
            for (size_t i = 0; i < out.size(); ++i) played_[tried[toPlay[i]].plan.Describe()] = tried[toPlay[i]].at = out[i];
            played += plays.size();
            for (size_t i = first; i < tried.size(); ++i)
                if (tried[i].at.Won() && (!best || tried[i].at.frame < best->at.frame)) best = &tried[i];
            if (best) break;
        }
        std::fprintf(stderr, "  depth %d: %zu states, %zu candidates, %zu played", depth, beam.size(), tried.size(), played);
        if (best) {
            std::fprintf(stderr, ", won\n");
            Solution s{best->plan, best->at.frame + Solution::kMargin, best->at.operations};
            release(beam);
            return s;
        }
        // New holds, one state per place, best first; a hold the beam had before counts as farther.
        std::map<std::string, Node> unique;
        std::map<int, std::string> parentHold;
        for (const Node& n : beam) parentHold[n.snapshot] = n.at.HoldKey();
        for (Node& c : tried) {
            if (!c.at.Holding() || c.at.HoldKey() == parentHold[c.parent]) continue;
            c.score = c.at.GoalDistance() + (holdsBefore.count(c.at.HoldKey()) ? 3.0f : 0.0f);
            auto [it, inserted] = unique.emplace(StateKey(c.at), c);
            if (!inserted && c.score < it->second.score) it->second = c;
        }
        // The beam: the best state of each hold in turn, then the second best of each, and so on.
        std::map<std::string, std::vector<Node>> byHold;
        for (auto& [key, n] : unique) byHold[n.at.HoldKey()].push_back(n);
        std::vector<std::vector<Node>*> holds;
        for (auto& [key, nodes] : byHold) {
            std::sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.score < b.score; });
            holds.push_back(&nodes);
        }
        std::sort(holds.begin(), holds.end(), [](auto* a, auto* b) { return a->front().score < b->front().score; });
        std::vector<Node> next;
        for (size_t rank = 0; static_cast<int>(next.size()) < width; ++rank) {
            bool any = false;
            for (auto* h : holds)
                if (rank < h->size() && static_cast<int>(next.size()) < width) next.push_back((*h)[rank]), any = true;
            if (!any) break;
        }
        std::fprintf(stderr, ", %zu new holds\n", byHold.size());
        // The chosen states are played once more from their parents and kept paused there.
        std::vector<Play> keep;
        for (Node& n : next) {
            n.snapshot = runner_.NewSnapshot();
            keep.push_back({n.plan, n.plan.EndFrame(), n.parent, n.snapshot, false, {}});
            std::fprintf(stderr, "    %s -> %s\n", n.plan.Describe().c_str(), n.at.HoldKey().c_str());
        }
        runner_.Run(keep);
        for (const Node& n : next) holdsBefore.insert(n.at.HoldKey());
        release(beam);
        beam = std::move(next);
    }
    release(beam);
    return std::nullopt;
}
