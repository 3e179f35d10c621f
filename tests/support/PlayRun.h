// Running the headless game on a stage with scripted input, and reshaping a proof's gestures as a
// person would make them (held, slow, on another screen), for the play tests.
#pragma once

#include <fstream>
#include <algorithm>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/DesignScreen.h"
#include "support/DumpJson.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace play_test {

inline std::string ProofFile(int stage) { return std::string(FD_PLAY_DIR) + "/Stage" + std::to_string(stage) + ".json"; }
inline json Proof(int stage) { return ReadJson(ProofFile(stage)); }
// The frames plays.json gives the stage's proof.
inline int ProofFrames(int stage) {
    return ReadJson(std::string(FD_PLAY_DIR) + "/plays.json")[std::to_string(stage)]["frames"].get<int>();
}

inline std::string WriteInput(const test::TempDir& dir, const json& events, const std::string& name = "input.json") {
    const std::string path = dir.str() + "/" + name;
    std::ofstream(path) << events.dump();
    return path;
}

// Plays the input file on a stage, headless, with `options` added, over a fresh data folder; the
// dump (null when the run failed).
inline json PlayStage(const test::TempDir& dir, int stage, const std::string& input, int frames,
                      const std::string& options = "") {
    std::filesystem::remove_all(dir.path / "data");
    const test::GameRun r = test::RunHeadless(dir, "--scene B_Game --stage " + std::to_string(stage) + " --input " + input +
                                                       " --frames " + std::to_string(frames) + " " + options);
    return r.code == 0 ? r.dump : json();
}

inline bool HasScene(const json& dump, const char* name) {
    for (const json& s : dump["scenes"])
        if (s == name) return true;
    return false;
}

// What an attempt came to: still playing, cleared or failed, with its jumps and the player's status.
struct Outcome {
    bool ended = false, cleared = false;
    int jumps = 0, status = -1;
};
inline Outcome OutcomeOf(const json& dump) {
    const json gm = Fields(dump, "/GameManager", "CGameManager"), player = Fields(dump, "/Player", "CPlayer");
    Outcome o;
    o.ended = gm["m_Status"] == 1;
    o.cleared = o.ended && gm["m_ResultStatus"] == 0;
    o.jumps = player["m_OperationCount"].get<int>();
    o.status = player["m_Status"].get<int>();
    return o;
}

// The touch gestures of an input, each from its `began` to its `ended` (indices into the events).
struct Gesture {
    size_t began, ended;
};
inline std::vector<Gesture> Gestures(const json& events) {
    std::vector<Gesture> out;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].value("phase", "") != "began") continue;
        size_t j = i;
        while (j < events.size() && events[j].value("phase", "") != "ended") ++j;
        if (j < events.size()) out.push_back({i, j});
    }
    return out;
}

// The first gesture spread over `span` frames (0: as recorded) and held still for `hold` frames
// before the finger lifts; everything after it comes that much later. Answers the frames added.
inline int SlowAndHoldFirstGesture(json& events, int span, int hold) {
    const std::vector<Gesture> g = Gestures(events);
    if (g.empty()) return 0;
    const int from = events[g[0].began]["frame"], to = events[g[0].ended]["frame"];
    int added = 0;
    if (span > 0 && to > from) {
        for (size_t i = g[0].began + 1; i <= g[0].ended; ++i) {
            const int f = events[i]["frame"];
            events[i]["frame"] = from + (f - from) * span / (to - from);
        }
        added = span - (to - from);
    }
    events[g[0].ended]["frame"] = events[g[0].ended]["frame"].get<int>() + hold;
    for (size_t i = g[0].ended + 1; i < events.size(); ++i) events[i]["frame"] = events[i]["frame"].get<int>() + added + hold;
    return added + hold;
}

// The input as played on a screen of `width` x `height` pixels instead of 630 x 1120: the design
// screen fitted inside this one (scaled by the smaller ratio) and centred, every position where it
// lies in that frame; on a screen of the design's shape, the same place relative to the screen.
inline json OnScreen(json events, double width, double height) {
    const double designWidth = DesignScreen::kWidth, designHeight = DesignScreen::kHeight;
    const double s = std::min(width / designWidth, height / designHeight);
    const double left = (width - designWidth * s) / 2.0, bottom = (height - designHeight * s) / 2.0;
    auto place = [&](json& x, json& y) {
        x = left + x.get<double>() * s;
        y = bottom + y.get<double>() * s;
    };
    for (json& e : events) {
        if (e.contains("x")) place(e["x"], e["y"]);
        if (e.contains("from")) place(e["from"][0], e["from"][1]);
        if (e.contains("to")) place(e["to"][0], e["to"][1]);
    }
    return events;
}

}  // namespace play_test
