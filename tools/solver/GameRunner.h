// Plays launch plans through the real game, headless, several at once: each play is a child
// process running the harness with its own input file, data folder and dump.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "LaunchPlan.h"
#include "Outcome.h"

struct Play {
    LaunchPlan plan;
    int frames = 0;  // frames to run before the dump
};

class GameRunner {
public:
    // assetsDir: the assets folder the plays load (empty: the built-in one).
    GameRunner(int stage, int jobs, std::string workDir, std::string assetsDir = {});
    ~GameRunner();

    // The outcomes in the order of `plays`.
    std::vector<Outcome> Run(const std::vector<Play>& plays);
    Outcome Run(const Play& play) { return Run(std::vector<Play>{play}).front(); }

    long playsRun() const { return playsRun_; }
    long framesRun() const { return framesRun_; }

private:
    pid_t Start(const Play& play, int slot);  // the child
    Outcome Collect(int slot);

    int stage_;
    int jobs_;
    std::string workDir_;
    std::string assetsDir_;
    long playsRun_ = 0;
    long framesRun_ = 0;
};
