// Runs fd_stage_solver (built beside the game) on the saved stage and reads its verdict.
#include "editor/SolverVerdict.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

// Runs the stage solver as a child process and turns its printed output into one status line.
// Start spawns the solving run with its output sent to a file in a work folder; Poll notices the
// end of the run, parses the file and, after a clear, spawns a second run that grades the proof
// from the first. A child_ above 0 means a run is going, and there is one at a time. The work
// folder lasts until the final result is read or Stop cuts the run off.
extern char** environ;

namespace editor {

namespace fs = std::filesystem;

namespace {

// The solver sits in the build tree beside the game: build/<preset>/tools/solver/fd_stage_solver.
std::string SolverPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Two levels up from the executable: a game at build/x/bin/game looks in build/x/tools/solver.
    const fs::path solver = self.parent_path().parent_path() / "tools/solver/fd_stage_solver";
    return fs::exists(solver, ec) ? solver.string() : std::string();
}

}  // namespace

SolverVerdict::~SolverVerdict() { Stop(); }

void SolverVerdict::Stop() {
    // Needed for more than speed: with child_ at -1, the negated id below would name process 1.
    if (child_ <= 0) return;
    // The solver and the plays it forks share the process group it was started in.
    kill(-child_, SIGTERM);
    // Waits until the solver has gone and reaps it, so it leaves no zombie and is not writing
    // while its folders are removed.
    waitpid(child_, nullptr, 0);
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("fd_solver_" + std::to_string(child_)), ec);
    fs::remove_all(workDir_, ec);
    child_ = -1;
}

void SolverVerdict::Start(int stage, const std::string& assetsFolder) {
    // Comes first because every run of this process uses the same work folder and file names.
    Stop();
    const std::string solver = SolverPath();
    if (solver.empty()) {
        line_ = "Solver: not built (fd_stage_solver)";
        return;
    }
    const fs::path work = fs::temp_directory_path() / ("fd_editor_verdict_" + std::to_string(getpid()));
    workDir_ = work.string();
    std::error_code ec;
    fs::create_directories(work, ec);
    outputFile_ = (work / "verdict.txt").string();
    proof_ = (work / "proof.json").string();
    stage_ = stage;
    assets_ = assetsFolder;
    person_ = false;
    verdict_.clear();
    // The limit of 6 jumps is also written out in FromOutput's "no clear" text; change the two
    // together.
    line_ = Spawn({solver, "--stage", std::to_string(stage), "--out", proof_, "--assets", assetsFolder, "--jobs", "2", "--max-jumps", "6",
                   "--tries", "0"})
                ? "Solver: working on the saved stage..."
                : "Solver: could not start";
}

bool SolverVerdict::Spawn(std::vector<std::string> args) {
    // Arguments go to the solver as they are, never through a shell.
    std::vector<char*> argv;
    // These pointers reach into args, which must stay unchanged until posix_spawn has returned.
    // The closing null marks the end of the list.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group id of 0 gives the child a new group numbered by its own pid, which is what lets Stop
    // signal the whole group as -child_.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, args.front().c_str(), &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (failed) return false;
    child_ = pid;
    return true;
}

void SolverVerdict::Poll() {
    if (child_ <= 0) return;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, so the frame goes on without
    // waiting.
    if (waitpid(child_, &status, WNOHANG) != child_) return;
    // The pid is reaped and the system may hand it out again, so Stop must no longer signal it.
    child_ = -1;
    // Read in full before the second Spawn, which truncates this same file.
    std::ifstream in(outputFile_);
    const std::string output((std::istreambuf_iterator<char>(in)), {});
    in.close();
    if (!person_) {
        verdict_ = FromOutput(output);
        line_ = verdict_;
        // A clear found: the model person plays its route next.
        if (verdict_.rfind("Solver: clearable", 0) == 0 &&
            Spawn({SolverPath(), "--stage", std::to_string(stage_), "--person", proof_, "--assets", assets_, "--jobs", "2"})) {
            person_ = true;
            line_ = verdict_ + "; person clear rate: working...";
            // Leaves the work folder in place, since the second run reads the proof from it.
            return;
        }
    } else {
        line_ = verdict_ + "; " + PersonFromOutput(output);
    }
    std::error_code ec;
    fs::remove_all(workDir_, ec);
}

std::string SolverVerdict::PersonFromOutput(const std::string& output) {
    double rate = 0, expected = 0;
    int clears = 0, attempts = 0, budget = 0;
    const size_t at = output.find("person clear rate");
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + at, "person clear rate %lf (%d of %d attempts within %d launches), expected attempts %lf", &rate, &clears,
                    &attempts, &budget, &expected) != 5)
        return "person clear rate: none (the run ended early)";
    char buf[96];
    if (clears == 0) std::snprintf(buf, sizeof buf, "person clear rate 0 (no clear in %d attempts)", attempts);
    else std::snprintf(buf, sizeof buf, "person clear rate %.2f (about %.1f attempts)", rate, expected);
    return buf;
}

// Goes line by line and the first line that decides wins: "stage 3: 2 jumps" gives "Solver:
// clearable, fewest jumps found 2". Poll tests for the "Solver: clearable" prefix before it starts
// the grading run, so that wording is part of the logic.
std::string SolverVerdict::FromOutput(const std::string& output) {
    int stage = 0, jumps = 0;
    for (size_t at = 0; at < output.size();) {
        size_t end = output.find('\n', at);
        // A last line without a newline still counts; the step past its end then finishes the
        // loop.
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(at, end - at);
        if (std::sscanf(line.c_str(), "stage %d: %d jumps", &stage, &jumps) == 2)
            return "Solver: clearable, fewest jumps found " + std::to_string(jumps);
        if (line.find(": no clear found") != std::string::npos) return "Solver: no clear found within 6 jumps";
        at = end + 1;
    }
    return "Solver: no verdict (the run ended early)";
}

}  // namespace editor
