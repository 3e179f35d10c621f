// Running the built game (FLINGDOLL_BIN, given to the test target) as its own process in a test's
// scratch folder, and reading what it left: its exit code, what it said, its dump.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "support/DumpJson.h"
#include "support/TempDir.h"
#include "support/TextFile.h"

namespace test {

// `flingdoll ARGS`, its output into DIR/out.txt; the exit code (-1: it died of a signal).
inline int RunFlingdoll(const TempDir& dir, const std::string& args) {
    const std::string cmd = std::string(FLINGDOLL_BIN) + " " + args + " > " + dir.str() + "/out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the game wrote to the terminal in the folder's last run.
inline std::string RunOutput(const TempDir& dir) { return ReadText(dir.str() + "/out.txt"); }

struct GameRun {
    int code = -1;
    nlohmann::json dump;  // null when the run wrote none
};

// A headless run over the folder's data/ (kept from run to run) writing DIR/dump.json; an earlier
// run's dump is removed first.
inline GameRun RunHeadless(const TempDir& dir, const std::string& options) {
    const std::string dump = dir.str() + "/dump.json";
    std::remove(dump.c_str());
    GameRun r;
    r.code = RunFlingdoll(dir, "--headless --data-dir " + dir.str() + "/data --dump " + dump + " " + options);
    r.dump = play_test::ReadJson(dump);
    return r;
}

}  // namespace test
