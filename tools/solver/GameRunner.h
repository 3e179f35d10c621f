// Plays launch plans through the real game in this process's copies, several at once. The game is
// loaded once; a play continues a snapshot (the start, frame 0, or a state a play was kept at) in a
// forked copy, so a prefix that was played once is never played again.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "LaunchPlan.h"
#include "Outcome.h"

struct Play {
    LaunchPlan plan;
    int frames = 0;  // the frame whose state is answered
    int from = 0;    // the snapshot it continues (0: the start); its plan is a prefix of `plan`
    int keep = -1;   // >= 0: stays paused at `frames` as this snapshot (from NewSnapshot)
    bool untilResult = false;  // stops early where the attempt ends (Outcome::frame says where)
    std::optional<nlohmann::ordered_json> script;  // played instead of plan.Script()
};

class GameRunner {
public:
    static constexpr int kStart = 0;  // the snapshot before the first frame

    // assetsDir: the assets folder the plays load (empty: the built-in one).
    GameRunner(int stage, int jobs, std::string workDir, std::string assetsDir = {});
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // Empty when the stage loaded; else the reason.
    const std::optional<std::string>& error() const { return error_; }

    // The outcomes in the order of `plays` (a play that could not run: not valid).
    std::vector<Outcome> Run(const std::vector<Play>& plays);
    Outcome Run(const Play& play) { return Run(std::vector<Play>{play}).front(); }
    // One play observed at each of `frames` (ascending).
    std::vector<Outcome> Track(const LaunchPlan& plan, const std::vector<int>& frames, int from = kStart);

    int NewSnapshot() { return nextSnapshot_++; }
    void Release(int snapshot);
    int jobs() const { return jobs_; }

    long playsRun() const { return playsRun_; }
    long framesRun() const { return framesRun_; }
    // The CPU time the plays took in their copies (not the forks that made them).
    double playSeconds() const { return playSeconds_; }

private:
    struct Request {
        nlohmann::ordered_json script;
        std::vector<int> frames;
        int from = kStart;
        int keep = -1;
        bool untilResult = false;
    };
    std::vector<std::vector<Outcome>> Serve(const std::vector<Request>& requests);

    int jobs_;
    std::string workDir_;
    std::optional<std::string> error_;
    std::unique_ptr<GameProcess> game_;
    pid_t start_ = -1;    // the first snapshot's process
    int lifeline_ = -1;   // its closing ends every snapshot
    int nextSnapshot_ = 1;
    std::map<int, int> snapshotFrames_;  // live snapshot -> its frame
    long playsRun_ = 0;
    long framesRun_ = 0;
    double playSeconds_ = 0;
};
