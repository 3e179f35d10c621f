// fd_stage_solver: finds a launch sequence that clears a stage by playing the real game headless,
// and writes it as a harness input file (and its frame and jump counts into the plays table).
//   fd_stage_solver --stage N --out tests/play/StageN.json [--table tests/play/plays.json]
//                   [--stage-file assets/resources/Stage/StageN.json] [--jobs 8] [--max-jumps 8] [--assets DIR]
//   (--stage-file: sets the stage's star thresholds from the jumps found)
//   fd_stage_solver --stage N --probe "wait,angle,power;..."   (prints the state after the last launch)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameRunner.h"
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

void UpdateTable(const std::string& path, int stage, const Solution& s) {
    nlohmann::json table = nlohmann::json::object();
    if (std::ifstream in(path); in) table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object()) table = nlohmann::json::object();
    table[std::to_string(stage)] = {{"frames", s.frames}, {"jumps", s.jumps}};
    // Numeric order of the stages.
    nlohmann::ordered_json sorted = nlohmann::ordered_json::object();
    for (int n = 1; n <= 999; ++n)
        if (table.contains(std::to_string(n))) sorted[std::to_string(n)] = table[std::to_string(n)];
    std::string text = "{\n";
    size_t i = 0;
    for (auto& [k, v] : sorted.items()) text += " \"" + k + "\": " + v.dump() + (++i < sorted.size() ? ",\n" : "\n");
    std::ofstream(path) << text << "}\n";
}
// Grades the stage by the solution: three stars at its jumps, two at one more, cleared at two more.
bool SetThresholds(const std::string& path, int jumps) {
    nlohmann::ordered_json stage;
    if (std::ifstream in(path); in) stage = nlohmann::ordered_json::parse(in, nullptr, false);
    if (!stage.is_object()) return false;
    for (auto& c : stage["components"])
        if (c["type"] == "CMission" && !c["m_Mission"].empty()) {
            auto& m = c["m_Mission"][0];
            m["Star3"] = jumps;
            m["Star2"] = jumps + 1;
            m["ClearValue"] = m["Star1"] = jumps + 2;
            std::ofstream(path) << stage.dump(1) << "\n";
            return true;
        }
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    int stage = 0, jobs = 8;
    std::string out, table, probe, stageFile, assets;
    SearchLimits limits;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--stage") stage = std::stoi(v);
        else if (k == "--out") out = v;
        else if (k == "--table") table = v;
        else if (k == "--jobs") jobs = std::stoi(v);
        else if (k == "--max-jumps") limits.maxJumps = std::stoi(v);
        else if (k == "--probe") probe = v;
        else if (k == "--stage-file") stageFile = v;
        else if (k == "--assets") assets = v;
        else {
            std::fprintf(stderr, "fd_stage_solver: unknown option %s\n", k.c_str());
            return 2;
        }
    }
    if (stage > 0 && !probe.empty()) {
        GameRunner runner(stage, jobs, WorkDir(), assets);
        if (runner.error()) return std::fprintf(stderr, "fd_stage_solver: %s\n", runner.error()->c_str()), 1;
        Probe(runner, ParsePlan(probe));
        return 0;
    }
    if (stage <= 0 || out.empty()) {
        std::fprintf(stderr, "usage: fd_stage_solver --stage N --out FILE [--table FILE] [--stage-file FILE] [--jobs J] [--max-jumps M]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    GameRunner runner(stage, jobs, WorkDir(), assets);
    if (runner.error()) return std::fprintf(stderr, "fd_stage_solver: %s\n", runner.error()->c_str()), 1;
    std::fprintf(stderr, "stage %d\n", stage);
    const std::optional<Solution> s = StageSearch(runner, limits).Solve();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!s) {
        std::printf("stage %d: no clear found within %d jumps (%ld plays, %.1f s)\n", stage, limits.maxJumps, runner.playsRun(), seconds);
        return 1;
    }
    std::ofstream(out) << ScriptText(s->plan.Script());
    if (!table.empty()) UpdateTable(table, stage, *s);
    if (!stageFile.empty() && !SetThresholds(stageFile, s->jumps))
        std::fprintf(stderr, "fd_stage_solver: no mission to grade in %s\n", stageFile.c_str());
    std::printf("stage %d: %d jumps, %d frames, %s (%ld plays, %ld frames played, %.1f s)\n", stage, s->jumps, s->frames,
                s->plan.Describe().c_str(), runner.playsRun(), runner.framesRun(), seconds);
    return 0;
}
