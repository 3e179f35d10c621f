// A person playing a stage. From the state the character is actually in, the next launch is chosen
// as the solver would choose it: aimed throws at the next holds of the route (the holds the clear
// passes), timed against the movers, played unslipped from the paused game; of those that get
// furthest, the one in the middle of its neighbours that do as well (a person aims at the middle
// of what works). Then the hand slips: the drag's end point by up to `slip` pixels along each axis
// and the release by up to `releaseSlip` frames either way, drawn fresh for every launch. After
// every launch it looks again from wherever it ended up, once the doll has caught hold (a flight
// still going is waited out). An attempt ends as the game's does: a clear or a floor touch, or when
// the launches of the one-star count are spent.
#pragma once

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Candidates.h"
#include "GameRunner.h"
#include "LaunchPlan.h"
#include "SharedWaits.h"

struct PersonGrade {
    int attempts = 0;
    int clears = 0;  // within the launch budget
    // Attempts lost from each route hold (0: the ground, -1: off the route): where the hard launches are.
    std::map<int, int> lostFrom;
    double Rate() const { return attempts > 0 ? static_cast<double>(clears) / attempts : 0.0; }
    // Attempts until the first clear, on average (none when nothing clears).
    double ExpectedAttempts() const { return clears > 0 ? 1.0 / Rate() : 0.0; }
};

struct HandError {
    float slip = 6.0f;    // pixels, the drag's end point along x and along y
    int releaseSlip = 3;  // frames, the release early or late
};

class PersonModel {
public:
    static constexpr int kAttempts = 40;
    static constexpr unsigned kSeed = 1;

    // `route`: a clear of the stage (its holds are the ones aimed at); `budget`: the one-star count.
    PersonModel(GameRunner& runner, const LaunchPlan& route, int budget);

    PersonGrade Grade(int attempts = kAttempts, HandError hand = {}, unsigned seed = kSeed);

private:
    struct Attempt {
        LaunchPlan plan;
        Outcome at;
        int snapshot = GameRunner::kStart;  // the game paused at plan.EndFrame()
        std::mt19937 random;
        bool over = false;
        bool cleared = false;
        int from = 0;  // the route hold its last launch left (-1: off the route)
    };
    struct Choice {
        Launch launch;
        double value = 0;
        std::string key;  // what it led to: the hold, or a clear
        int progress = -1;  // along the route (past its end: a clear)
    };

    // A flight still going when the next launch would be due (bouncing between bumpers) is waited
    // out, as a person waits for the doll to catch hold, for up to kLongestFlight frames more.
    static constexpr int kLongestFlight = 300;
    static constexpr int kFlightStep = 30;
    void WaitForLanding(const std::vector<Attempt*>& launched);
    // How far along the route a state is: the last route hold it holds a block of, -1 off it.
    int Progress(const Outcome& at) const;
    // The route hold an attempt is at: 0 before its first launch, -1 off the route.
    int Where(const Attempt& a) const;
    double Value(const Outcome& was, const Outcome& after) const;
    std::vector<Launch> Aims(const Attempt& a, Candidates& candidates) const;
    // What one step of all attempts has played: what each launch from a snapshot led to, by
    // (snapshot, the plan's description), and the games paused at the waits launches share.
    struct Step {
        explicit Step(GameRunner& runner) : waits(runner) {}
        std::map<std::pair<int, std::string>, Outcome> played;
        SharedWaits waits;
    };
    // The unslipped plays of each attempt's launches (those the step has not played yet are
    // played); the best of each, or none where all fall.
    std::vector<std::vector<Choice>> Try(const std::vector<Attempt*>& live, const std::vector<std::vector<Launch>>& launches, Step& step);
    static std::optional<Choice> Pick(const std::vector<Choice>& tried);

    GameRunner& runner_;
    LaunchPlan route_;
    std::vector<std::vector<std::string>> holds_;  // held before route launch i (0: the ground)
    int budget_;
};
