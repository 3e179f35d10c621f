// All attempts go launch by launch together, so each step's plays run as one batch.
#include "PersonModel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "BlockTrack.h"
#include "Difficulty.h"

namespace {
// The values are spaced so that the kind of result decides first: a clear, then route progress at
// 1000 a hold, then a landing off the route, then the same hold, then a fall.
constexpr double kCleared = 1e6;     // a clear, less its frame
constexpr double kSameHold = -1e8;   // landed back on the block let go of: a launch spent
constexpr double kFell = -1e9;       // a floor touch, or nothing held

// One block in common is enough; the other hand may hold something else.
bool Holds(const Outcome& at, const std::vector<std::string>& blocks) {
    return std::any_of(at.held.begin(), at.held.end(),
                       [&](const std::string& h) { return std::find(blocks.begin(), blocks.end(), h) != blocks.end(); });
}

// Power is compared in tenths, so float noise does not make two equal drags differ. Slip, release
// shift and settle are left out.
bool SameDrag(const Launch& a, const Launch& b) {
    return a.wait == b.wait && a.angleDeg == b.angleDeg && std::lround(a.power * 10) == std::lround(b.power * 10);
}

// Launches a hand could mistake for each other: the same wait, a few degrees and a few per cent apart.
bool Neighbours(const Launch& a, const Launch& b) {
    // The power margin grows with `a`: at power 10 it is 0.85. A launch is its own neighbour.
    return a.wait == b.wait && std::abs(a.angleDeg - b.angleDeg) <= 4.5f && std::abs(a.power - b.power) <= 0.08f * a.power + 0.05f;
}
}  // namespace

PersonModel::PersonModel(GameRunner& runner, const LaunchPlan& route, int budget)
    : runner_(runner), route_(route), holds_(route.launches.size()), budget_(budget) {
    std::vector<int> frames;
    // The state at launch i's ready frame shows what is held just before that launch, so it
    // becomes holds_[i]. Entry 0, the ground, stays empty.
    for (size_t i = 1; i < route_.launches.size(); ++i) frames.push_back(route_.ReadyFrame(i));
    if (frames.empty()) return;
    const std::vector<Outcome> seen = runner_.Track(route_, frames);
    for (size_t i = 0; i < seen.size(); ++i) holds_[i + 1] = seen[i].held;
}

int PersonModel::Progress(const Outcome& at) const {
    // Searched from the far end, so a state touching blocks of two route holds counts as the later
    // one. Index 0 is never returned, since the ground has no blocks to match.
    for (size_t i = holds_.size(); i-- > 1;)
        if (Holds(at, holds_[i])) return static_cast<int>(i);
    return -1;
}

// Before the first launch nothing from the route is held and Progress() would answer -1, so the
// ground is told by the empty plan.
int PersonModel::Where(const Attempt& a) const { return a.plan.launches.empty() ? 0 : Progress(a.at); }

// The order of the tests matters, as a won state is not Holding(). A clear at frame 400 is worth
// 999600; route hold 2 at 3.5 units from the goal is worth 1996.5; a new hold off the route is
// worth minus its distance.
double PersonModel::Value(const Outcome& was, const Outcome& after) const {
    if (after.Won()) return kCleared - after.frame;
    if (!after.Holding()) return kFell;
    if (after.HoldKey() == was.HoldKey()) return kSameHold;
    const int progress = Progress(after);
    return (progress >= 0 ? 1000.0 * progress : 0.0) - after.GoalDistance();
}

std::vector<Launch> PersonModel::Aims(const Attempt& a, Candidates& candidates) const {
    const int at = Where(a);
    if (at < 0) return candidates.From(a.plan, a.at);
    // The next hold of the route and the goal; and the route's own launch from here.
    std::vector<std::string> targets;
    // At the last hold there is no next one, and only the goal is aimed at.
    if (static_cast<size_t>(at) + 1 < holds_.size()) targets = holds_[static_cast<size_t>(at) + 1];
    for (const StageBlock& b : a.at.blocks)
        if (b.goal) targets.push_back(b.path);
    std::vector<Launch> out = candidates.Toward(a.plan, a.at, targets);
    // `at` is below holds_.size(), which equals the number of route launches, so the index holds
    // as long as the route has at least one launch.
    const Launch& own = route_.launches[static_cast<size_t>(at)];
    if (std::none_of(out.begin(), out.end(), [&](const Launch& l) { return SameDrag(l, own); })) out.insert(out.begin(), own);
    return out;
}

std::vector<std::vector<PersonModel::Choice>> PersonModel::Try(const std::vector<Attempt*>& live,
                                                               const std::vector<std::vector<Launch>>& launches, Step& step) {
    // Attempts paused in the same snapshot (at the start) share their plays, and a launch played
    // from a snapshot before is not played again.
    std::vector<std::pair<int, std::string>> keys;
    std::vector<Play> plays;
    for (size_t i = 0; i < live.size(); ++i)
        for (const Launch& l : launches[i]) {
            const LaunchPlan plan = live[i]->plan.With(l);
            std::pair<int, std::string> key{live[i]->snapshot, plan.Describe()};
            // The empty Outcome reserves the key, so a launch that comes up twice in this batch is
            // queued once. The real outcome replaces it after the run.
            if (step.played.emplace(key, Outcome{}).second) {
                keys.push_back(std::move(key));
                plays.push_back({plan, plan.EndFrame(), live[i]->snapshot, -1, true, {}});
            }
        }
    // Pause() has to run before Continuing(), which only finds waits already paused. Continuing()
    // changes just the play's `from`; the keys keep the attempt's own snapshot, so the lookups
    // below still match.
    step.waits.Pause(plays);
    for (Play& p : plays) p = step.waits.Continuing(std::move(p));
    const std::vector<Outcome> out = runner_.Run(plays);
    for (size_t k = 0; k < keys.size(); ++k) step.played[keys[k]] = out[k];
    std::vector<std::vector<Choice>> tried(live.size());
    for (size_t i = 0; i < live.size(); ++i)
        for (const Launch& l : launches[i]) {
            const Outcome& o = step.played.at({live[i]->snapshot, live[i]->plan.With(l).Describe()});
            // All clears share one key, whatever was held, and a progress of holds_.size() lies
            // beyond every route hold, so a clear always counts as getting further.
            tried[i].push_back({l, Value(live[i]->at, o), o.Won() ? "cleared" : o.HoldKey(), o.Won() ? static_cast<int>(holds_.size()) : Progress(o)});
        }
    return tried;
}

std::optional<PersonModel::Choice> PersonModel::Pick(const std::vector<Choice>& tried) {
    const auto best = std::max_element(tried.begin(), tried.end(), [](const Choice& a, const Choice& b) { return a.value < b.value; });
    // If even the best value is kFell, every launch fell. A launch back to the same hold lies
    // above that and can still be picked when nothing better exists.
    if (best == tried.end() || best->value <= kFell) return std::nullopt;
    // Of the launches that lead where the best does, the one with the most such neighbours.
    const Choice* pick = nullptr;
    int most = -1;
    for (const Choice& c : tried) {
        if (c.key != best->key) continue;
        // For launches at 60, 63 and 66 degrees, alike in wait, power and result, the middle one
        // counts three and the outer ones two, being 6 degrees apart. So 63 is picked even if an
        // outer one has the higher value.
        const int n = static_cast<int>(std::count_if(tried.begin(), tried.end(),
                                                     [&](const Choice& o) { return o.key == c.key && Neighbours(c.launch, o.launch); }));
        if (n > most || (n == most && c.value > pick->value)) pick = &c, most = n;
    }
    // The best choice itself passes the key test, so `pick` is set by now.
    return *pick;
}

void PersonModel::WaitForLanding(const std::vector<Attempt*>& launched) {
    // At most 300 / 30 = 10 rounds; an attempt still in the air after them is left as it is.
    for (int waited = 0; waited < kLongestFlight; waited += kFlightStep) {
        std::vector<Attempt*> flying;
        std::vector<Play> plays;
        for (Attempt* a : launched) {
            if (!a->at.valid || a->at.result || a->at.Holding()) continue;
            LaunchPlan later = a->plan;
            // The extra frames go into the last launch's settle, so the plan's EndFrame() stays
            // the frame its snapshot is paused at and the next launch is timed from there.
            later.launches.back().settle += kFlightStep;
            plays.push_back({later, later.EndFrame(), a->snapshot, runner_.NewSnapshot(), true, {}});
            flying.push_back(a);
        }
        if (flying.empty()) return;
        const std::vector<Outcome> out = runner_.Run(plays);
        for (size_t i = 0; i < flying.size(); ++i) {
            // Released only after the run, because the plays continued from these snapshots.
            runner_.Release(flying[i]->snapshot);
            flying[i]->plan = plays[i].plan;
            flying[i]->snapshot = plays[i].keep;
            flying[i]->at = out[i];
        }
    }
}

PersonGrade PersonModel::Grade(int attempts, HandError hand, unsigned seed) {
    PersonGrade grade{attempts, 0, {}};
    const int root = runner_.NewSnapshot();
    // An empty plan played to the first ready frame: the preview is skipped and nothing is
    // launched yet. All attempts begin from this one snapshot.
    const Outcome start = runner_.Run(Play{LaunchPlan{}, LaunchPlan::kFirstReady, GameRunner::kStart, root, false, {}});
    if (!start.valid) return grade;
    const bool moving = std::any_of(start.blocks.begin(), start.blocks.end(), [](auto& b) { return b.moving; });
    BlockTrack track(runner_);
    Candidates candidates(track, moving);
    std::vector<Attempt> all(static_cast<size_t>(attempts));
    // Each attempt has its own generator, seeded from `seed` and its index, so its slips do not
    // depend on how many draws the others make.
    for (int i = 0; i < attempts; ++i) all[static_cast<size_t>(i)] = {{}, start, root, std::mt19937(seed * 7919u + static_cast<unsigned>(i)), false, false};
    // Ends because in each round a live attempt either finds no launch and is over, or gains one
    // towards the budget.
    for (;;) {
        std::vector<Attempt*> live;
        for (Attempt& a : all)
            if (!a.over) live.push_back(&a);
        if (live.empty()) break;
        std::vector<std::vector<Launch>> aims;
        for (Attempt* a : live) aims.push_back(Aims(*a, candidates));
        Step step(runner_);  // every attempt is in a snapshot of its own after it
        std::vector<std::vector<Choice>> tried = Try(live, aims, step);
        // Where aiming at the route gets no further, every launch the solver would look at.
        std::vector<Attempt*> stuck;
        std::vector<size_t> stuckAt;
        for (size_t i = 0; i < live.size(); ++i) {
            const std::optional<Choice> c = Pick(tried[i]);
            const int now = Where(*live[i]);
            // Staying level or falling back along the route counts as stuck, not just having no
            // launch.
            if (!c || c->progress <= now) stuck.push_back(live[i]), stuckAt.push_back(i);
        }
        if (!stuck.empty()) {
            std::vector<std::vector<Launch>> wide;
            for (Attempt* a : stuck) wide.push_back(candidates.From(a->plan, a->at));
            std::vector<std::vector<Choice>> more = Try(stuck, wide, step);
            // Added to the aimed launches rather than replacing them, so the second Pick() weighs
            // both together.
            for (size_t k = 0; k < stuck.size(); ++k) tried[stuckAt[k]].insert(tried[stuckAt[k]].end(), more[k].begin(), more[k].end());
        }
        // The hand slips on the launch chosen, and the game plays it.
        std::vector<Play> plays;
        std::vector<Attempt*> launched;
        for (size_t i = 0; i < live.size(); ++i) {
            Attempt& a = *live[i];
            const std::optional<Choice> c = Pick(tried[i]);
            if (!c) {
                a.over = true;  // every launch falls
                ++grade.lostFrom[Where(a)];
                continue;
            }
            Launch l = c->launch;
            a.from = Where(a);
            // Slips are drawn in hundredths of a pixel, the precision the script writes: 6 pixels
            // become 600 steps. The draws run x, y, then release; another order would change what
            // a seed gives.
            const int steps = static_cast<int>(std::lround(hand.slip * 100));
            l.slip = {Difficulty::Draw(a.random, steps) / 100.0f, Difficulty::Draw(a.random, steps) / 100.0f};
            l.releaseShift = Difficulty::Draw(a.random, hand.releaseSlip);
            const LaunchPlan next = a.plan.With(l);
            // The slip leaves the touch frame alone, so a wait paused for the unslipped launches
            // fits this one too.
            plays.push_back(step.waits.Continuing({next, next.EndFrame(), a.snapshot, runner_.NewSnapshot(), true, {}}));
            launched.push_back(&a);
        }
        const std::vector<Outcome> out = runner_.Run(plays);
        for (size_t i = 0; i < launched.size(); ++i) {
            Attempt& a = *launched[i];
            // The root is shared by attempts that have not launched yet, so it is kept until the
            // end.
            if (a.snapshot != root) runner_.Release(a.snapshot);
            a.plan = plays[i].plan;
            a.snapshot = plays[i].keep;
            a.at = out[i];
        }
        // Has to come before the judging below, which would otherwise see a flight that has not
        // landed.
        WaitForLanding(launched);
        for (Attempt* launchedAttempt : launched) {
            Attempt& a = *launchedAttempt;
            // A win with more jumps than the budget is no clear, yet the attempt is over and
            // counts as lost.
            a.cleared = a.at.Won() && a.at.operations <= budget_;
            a.over = !a.at.valid || a.at.result || static_cast<int>(a.plan.launches.size()) >= budget_;
            grade.clears += a.cleared;
            // Booked under the hold the last launch left, since the state after a fall no longer
            // shows it.
            if (a.over && !a.cleared) ++grade.lostFrom[a.from];
            // Going back to the root keeps a finished attempt from naming a released snapshot.
            if (a.over) runner_.Release(a.snapshot), a.snapshot = root;
        }
    }
    runner_.Release(root);
    return grade;
}
