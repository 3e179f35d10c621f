// A pool of forked children, each one game run through the harness's RunGame.
#include "GameRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "harness/Harness.h"

namespace fs = std::filesystem;

GameRunner::GameRunner(int stage, int jobs, std::string workDir, std::string assetsDir)
    : stage_(stage), jobs_(std::max(1, jobs)), workDir_(std::move(workDir)), assetsDir_(std::move(assetsDir)) {
    fs::create_directories(workDir_);
}

GameRunner::~GameRunner() { fs::remove_all(workDir_); }

pid_t GameRunner::Start(const Play& play, int slot) {
    const std::string dir = workDir_ + "/" + std::to_string(slot);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir + "/input.json") << play.plan.Script().dump();
    HarnessOptions o;
    o.headless = true;
    o.scene = "B_Game";
    o.stage = stage_;
    o.frames = play.frames;
    o.inputFile = dir + "/input.json";
    o.dumpFile = dir + "/dump.json";
    o.dataDir = dir + "/data";
    o.assetsDir = assetsDir_;
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        _exit(RunGame(o));
    }
    return pid;
}

Outcome GameRunner::Collect(int slot) {
    std::ifstream in(workDir_ + "/" + std::to_string(slot) + "/dump.json");
    if (!in) return {};
    return Outcome::FromDump(nlohmann::json::parse(in, nullptr, false));
}

std::vector<Outcome> GameRunner::Run(const std::vector<Play>& plays) {
    std::vector<Outcome> out(plays.size());
    std::map<pid_t, std::pair<size_t, int>> running;  // child -> (play, slot)
    std::vector<int> freeSlots;
    for (int s = jobs_ - 1; s >= 0; --s) freeSlots.push_back(s);
    size_t next = 0;
    while (next < plays.size() || !running.empty()) {
        while (next < plays.size() && !freeSlots.empty()) {
            const int slot = freeSlots.back();
            freeSlots.pop_back();
            const pid_t child = Start(plays[next], slot);
            if (child > 0) running[child] = {next, slot};
            else freeSlots.push_back(slot);  // no process: the play stays invalid
            ++playsRun_;
            framesRun_ += plays[next].frames;
            ++next;
        }
        if (running.empty()) continue;
        int status = 0;
        const pid_t done = wait(&status);
        if (done < 0) break;
        auto it = running.find(done);
        if (it == running.end()) continue;
        const auto [index, slot] = it->second;
        running.erase(it);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) out[index] = Collect(slot);
        freeSlots.push_back(slot);
    }
    return out;
}
