// fd_stage_solver: finds a launch sequence that clears a stage by playing the real game headless,
// and writes it as a harness input file; its frames, jumps, difficulty and solve time go into the
// plays table.
//   fd_stage_solver --stage N --out tests/play/StageN.json [--table tests/play/plays.json]
//                   [--stage-file assets/resources/Stage/StageN.json] [--jobs 8] [--max-jumps 8]
//                   [--beam 4] [--tries 50] [--assets DIR]
//   (--stage-file: sets the stage's star thresholds from the jumps found; --beam: the first beam
//    width, widened to three times it when that finds no clear; --tries 0: no difficulty)
//   fd_stage_solver --stage N --grade tests/play/StageN.json [--table FILE]
//                   (the difficulty of a proof made before, into the table beside its other values)
//   fd_stage_solver --stage N --person tests/play/StageN.json [--table FILE] [--attempts 40] [--slip 6]
//                   [--release-slip 3] [--seed 1]
//                   (the person clear rate: a model person plays the proof's route, replanning after
//                    every launch, with the hand's slips; and the expected attempts to a first clear)
//   fd_stage_solver --stage N --probe "wait,angle,power;..."   (prints the state after the last launch)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Difficulty.h"
#include "editor/StageModel.h"
#include "GameRunner.h"
#include "PersonModel.h"
#include "StageSearch.h"

namespace {
std::string WorkDir() { return (std::filesystem::temp_directory_path() / ("fd_solver_" + std::to_string(getpid()))).string(); }

// One event a line, so the scripts read and diff well.
std::string ScriptText(const nlohmann::ordered_json& events) {
    std::string s = "[\n";
    for (size_t i = 0; i < events.size(); ++i) s += " " + events[i].dump() + (i + 1 < events.size() ? ",\n" : "\n");
    return s + "]\n";
}

// "w,angle,power;w,angle,power": a plan written out by hand.
LaunchPlan ParsePlan(const std::string& text) {
    LaunchPlan plan;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        Launch l;
        if (std::sscanf(text.substr(at, end - at).c_str(), "%d,%f,%f", &l.wait, &l.angleDeg, &l.power) == 3) plan.launches.push_back(l);
        at = end + 1;
    }
    return plan;
}

// Plays a plan and prints the state every few frames after its last release.
void Probe(GameRunner& runner, const LaunchPlan& plan) {
    const int from = plan.launches.empty() ? 0 : plan.ReleaseFrame(plan.launches.size() - 1);
    std::vector<int> frames;
    for (int f = from; f <= plan.EndFrame(); f += 10) frames.push_back(f);
    const std::vector<Outcome> out = runner.Track(plan, frames);
    for (size_t i = 0; i < out.size(); ++i) {
        const Outcome& o = out[i];
        std::printf("frame %4d: status %d%s jumps %d hands (%.2f, %.2f) hips (%.2f, %.2f) holds %s\n", frames[i], o.playerStatus,
                    o.result ? (o.resultStatus == 0 ? " WON" : " FAILED") : "", o.operations, o.hands.x, o.hands.y, o.hips.x,
                    o.hips.y, o.HoldKey().c_str());
    }
}

struct TableEntry {
    int frames = 0, jumps = 0;
    std::optional<double> difficulty;    // share of slipped tries that clear
    std::optional<double> solveSeconds;  // the search's wall time
    int cores = 0;                       // plays run at once while it searched
    std::optional<PersonGrade> person;
};

nlohmann::ordered_json ReadTable(const std::string& path) {
    nlohmann::ordered_json table;
    if (std::ifstream in(path); in) table = nlohmann::ordered_json::parse(in, nullptr, false);
    return table.is_object() ? table : nlohmann::ordered_json::object();
}

// One stage a line, in numeric order; values not given stay as they were.
void UpdateTable(const std::string& path, int stage, const TableEntry& e) {
    nlohmann::ordered_json table = ReadTable(path);
    nlohmann::ordered_json& entry = table[std::to_string(stage)];
    if (!entry.is_object()) entry = nlohmann::ordered_json::object();
    if (e.jumps > 0) {
        entry["frames"] = e.frames;
        entry["jumps"] = e.jumps;
    }
    const auto round = [](double v, double per) { return std::round(v * per) / per; };
    if (e.difficulty) entry["difficulty"] = round(*e.difficulty, 100);
    if (e.person) {
        entry["personRate"] = round(e.person->Rate(), 1000);
        entry["expectedAttempts"] = round(e.person->ExpectedAttempts(), 10);
    }
    if (e.solveSeconds) {
        entry["solveSeconds"] = round(*e.solveSeconds, 10);
        entry["cores"] = e.cores;
    }
    std::string text = "{\n";
    int written = 0, count = 0;
    for (int n = 1; n <= 999; ++n) count += table.contains(std::to_string(n));
    for (int n = 1; n <= 999; ++n)
        if (table.contains(std::to_string(n)))
            text += " \"" + std::to_string(n) + "\": " + table[std::to_string(n)].dump() + (++written < count ? ",\n" : "\n");
    std::ofstream(path) << text << "}\n";
}

// Grades the stage by the solution: three stars at its jumps, two at one more, cleared at two more.
// Written as the editor writes a stage.
bool SetThresholds(const std::string& path, int jumps) {
    std::string error;
    std::optional<editor::StageModel> stage = editor::StageModel::Read(path, error);
    return stage && stage->SetMission({jumps + 2, jumps + 1, jumps}) && stage->Write(path, error);
}

// The input script in a file, or an empty one.
nlohmann::ordered_json ReadScript(const std::string& path) {
    std::ifstream in(path);
    nlohmann::ordered_json script = nlohmann::ordered_json::parse(in, nullptr, false);
    return script.is_array() ? script : nlohmann::ordered_json::array();
}

// The most launches that still clear the stage: its one-star count.
std::optional<int> Budget(int stage, const std::string& stageFile, const std::string& assets) {
    const std::string path = !stageFile.empty() ? stageFile
                                                : (assets.empty() ? std::string(FD_ASSET_DIR) : assets) + "/resources/Stage/Stage" +
                                                      std::to_string(stage) + ".json";
    std::string error;
    const std::optional<editor::StageModel> model = editor::StageModel::Read(path, error);
    if (!model) return std::fprintf(stderr, "fd_stage_solver: %s\n", error.c_str()), std::nullopt;
    return model->Mission().star1;
}
}  // namespace

int main(int argc, char** argv) {
    int stage = 0, jobs = 8, tries = Difficulty::kTries, attempts = PersonModel::kAttempts;
    unsigned seed = PersonModel::kSeed;
    HandError hand;
    std::string out, table, probe, stageFile, assets, grade, person;
    SearchLimits limits;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--stage") stage = std::stoi(v);
        else if (k == "--out") out = v;
        else if (k == "--table") table = v;
        else if (k == "--jobs") jobs = std::max(1, std::stoi(v));
        else if (k == "--max-jumps") limits.maxJumps = std::stoi(v);
        else if (k == "--beam") limits.widths = {std::max(1, std::stoi(v)), 3 * std::max(1, std::stoi(v))};
        else if (k == "--tries") tries = std::stoi(v);
        else if (k == "--probe") probe = v;
        else if (k == "--grade") grade = v;
        else if (k == "--person") person = v;
        else if (k == "--attempts") attempts = std::max(1, std::stoi(v));
        else if (k == "--slip") hand.slip = std::stof(v);
        else if (k == "--release-slip") hand.releaseSlip = std::max(0, std::stoi(v));
        else if (k == "--seed") seed = static_cast<unsigned>(std::stoul(v));
        else if (k == "--stage-file") stageFile = v;
        else if (k == "--assets") assets = v;
        else {
            std::fprintf(stderr, "fd_stage_solver: unknown option %s\n", k.c_str());
            return 2;
        }
    }
    if (stage <= 0 || (out.empty() && probe.empty() && grade.empty() && person.empty())) {
        std::fprintf(stderr,
                     "usage: fd_stage_solver --stage N --out FILE [--table FILE] [--stage-file FILE] [--jobs J] [--max-jumps M] [--beam W] [--tries T]\n"
                     "       fd_stage_solver --stage N --grade PROOF [--table FILE]\n"
                     "       fd_stage_solver --stage N --person PROOF [--table FILE] [--attempts A] [--slip PX] [--release-slip FRAMES]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto since = [](auto from) { return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count(); };
    GameRunner runner(stage, jobs, WorkDir(), assets);
    if (runner.error()) return std::fprintf(stderr, "fd_stage_solver: %s\n", runner.error()->c_str()), 1;
    if (!probe.empty()) {
        Probe(runner, ParsePlan(probe));
        return 0;
    }
    if (!person.empty()) {
        const std::optional<LaunchPlan> route = LaunchPlan::FromScript(ReadScript(person));
        if (!route) return std::fprintf(stderr, "fd_stage_solver: %s is not a proof the solver wrote\n", person.c_str()), 1;
        const std::optional<int> budget = Budget(stage, stageFile, assets);
        if (!budget) return 1;
        const PersonGrade g = PersonModel(runner, *route, *budget).Grade(attempts, hand, seed);
        if (!table.empty()) UpdateTable(table, stage, {0, 0, std::nullopt, std::nullopt, 0, g});
        std::printf("stage %d: person clear rate %.3f (%d of %d attempts within %d launches), expected attempts %.1f (%ld plays, %ld frames, %.1f s; plays' CPU %.1f s)\n",
                    stage, g.Rate(), g.clears, g.attempts, *budget, g.ExpectedAttempts(), runner.playsRun(), runner.framesRun(), since(start),
                    runner.playSeconds());
        for (const auto& [from, lost] : g.lostFrom) std::printf("  lost from route hold %d: %d\n", from, lost);
        return 0;
    }
    if (!grade.empty()) {
        const nlohmann::ordered_json script = ReadScript(grade);
        if (script.empty())
            return std::fprintf(stderr, "fd_stage_solver: %s is not an input script\n", grade.c_str()), 1;
        Play play{{}, script.back().value("frame", 0) + LaunchPlan::kSettleFrames, GameRunner::kStart, -1, true, {}};
        play.script = script;
        const Outcome won = runner.Run(play);
        if (!won.Won()) return std::fprintf(stderr, "fd_stage_solver: %s does not clear stage %d\n", grade.c_str(), stage), 1;
        const double d = Difficulty::Of(runner, script, won.frame + Solution::kMargin, tries);
        if (!table.empty()) UpdateTable(table, stage, {0, 0, d, std::nullopt, 0, std::nullopt});
        std::printf("stage %d: %d jumps, %d frames, difficulty %.2f (%d tries, %.1f s)\n", stage, won.operations,
                    won.frame + Solution::kMargin, d, tries, since(start));
        return 0;
    }
    std::fprintf(stderr, "stage %d\n", stage);
    const std::optional<Solution> s = StageSearch(runner, limits).Solve();
    const double seconds = since(start);
    if (!s) {
        std::printf("stage %d: no clear found within %d jumps (%ld plays, %.1f s)\n", stage, limits.maxJumps, runner.playsRun(), seconds);
        return 1;
    }
    const long plays = runner.playsRun(), frames = runner.framesRun();
    const double difficulty = Difficulty::Of(runner, s->plan.Script(), s->frames, tries);
    std::ofstream(out) << ScriptText(s->plan.Script());
    if (!table.empty()) UpdateTable(table, stage, {s->frames, s->jumps, tries > 0 ? std::optional(difficulty) : std::nullopt, seconds, jobs, std::nullopt});
    if (!stageFile.empty() && !SetThresholds(stageFile, s->jumps))
        std::fprintf(stderr, "fd_stage_solver: no mission to grade in %s\n", stageFile.c_str());
    std::printf("stage %d: %d jumps, %d frames, %s (%ld plays, %ld frames played, %.1f s on %d cores)", stage, s->jumps, s->frames,
                s->plan.Describe().c_str(), plays, frames, seconds, jobs);
    if (tries > 0) std::printf("; difficulty %.2f (%d tries)", difficulty, tries);
    std::printf("\n");
    return 0;
}
