// The recording file, written and read with every member checked.
#include "harness/Recording.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"
#include "services/ads/AdNetworksConfig.h"

#ifndef FD_BUILD_ID
// Collects a run's input as JSON events and carries a whole recording to its file text and back.
// InputRecorder appends one object per touch, scroll or key, stamped with the current frame count,
// and gives up the list when the run ends. ToJson writes that list with the start values and the
// frame hashes; FromJson checks type and range before it fills a Recording, though of the events
// it checks only that they form an array. FitText shortens a recording until its text fits a byte
// limit, through EndAt, which cuts frames, hashes and events together.
#define FD_BUILD_ID "unknown"
#endif

using engine::Json;

namespace {

// Indexed by the numeric value of TouchPhase in OnTouch, so the order here must follow the enum.
const char* kPhaseNames[] = {"began", "moved", "stationary", "ended", "cancelled"};

// A whole number member in [lo, hi] into out; false with `error` naming it otherwise.
bool Whole(const Json& j, const char* key, int64_t lo, int64_t hi, int64_t& out, std::string& error) {
    auto it = j.find(key);
    // A number written as 3.0 is not an integer and is refused. An unsigned value is compared as
    // uint64_t, because one beyond the int64_t range would wrap if read as signed; that branch
    // tests only hi, which is enough as the callers pass 0 for lo.
    const bool ok = it != j.end() && it->is_number_integer() &&
                    (it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(hi)
                                              : it->get<int64_t>() >= lo && it->get<int64_t>() <= hi);
    if (!ok) error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    else out = it->get<int64_t>();
    return ok;
}

}  // namespace

// "unknown" when the build does not define FD_BUILD_ID.
const char* Recording::BuildId() { return FD_BUILD_ID; }

Json Recording::ToJson() const {
    Json j = Json::object();
    j["build"] = build;
    j["scene"] = scene;
    j["stage"] = stage;
    j["skin"] = skin;
    j["seed"] = seed;
    j["dt"] = dt;
    j["screen"] = Json::array({screenWidth, screenHeight});
    j["safeArea"] = safeArea ? Json::array({(*safeArea)[0], (*safeArea)[1], (*safeArea)[2], (*safeArea)[3]}) : Json(nullptr);
    j["ads"] = ads;
    j["frames"] = frames;
    // A copy of the last frame's hash, empty without frames; FromJson does not read it back.
    j["replayHash"] = frameHashes.empty() ? "" : frameHashes.back();
    j["frameHashes"] = frameHashes;
    j["events"] = events;
    return j;
}

// Can only shorten: a count at or above the present length changes nothing, and a negative one
// becomes 0. Frames count from 0, so EndAt(100) keeps the events of frames 0 to 99. An event
// without a numeric frame is kept, as it cannot be placed.
void Recording::EndAt(int count) {
    if (count >= frames) return;
    frames = std::max(count, 0);
    frameHashes.resize(static_cast<size_t>(std::min<size_t>(frameHashes.size(), static_cast<size_t>(frames))));
    Json kept = Json::array();
    for (Json& e : events)
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number() || e["frame"].get<double>() < frames)
            kept.push_back(std::move(e));
    events = std::move(kept);
}

// Stops at 0 frames even if the text is still too large, since the start values cannot be cut. The
// text and the shortened recording match on return.
bool Recording::FitText(size_t maxBytes, std::string& text) {
    text = engine::DumpJson(ToJson(), 1) + "\n";
    bool cut = false;
    while (text.size() > maxBytes && frames > 0) {
        // Frames take about the same room each: keep the share that fits, less a margin.
        const double share = static_cast<double>(maxBytes) / static_cast<double>(text.size());
        // With 300 frames and a text twice the limit, 300 * 0.5 * 0.98 keeps 147. The factor is
        // below 1 and the result is rounded down, so each pass loses at least one frame and the
        // loop ends.
        EndAt(static_cast<int>(frames * share * 0.98));
        text = engine::DumpJson(ToJson(), 1) + "\n";
        cut = true;
    }
    return cut;
}

// Answers at the first bad member. The comma in the returns stores the message in error and then
// yields nullopt.
std::optional<Recording> Recording::FromJson(const Json& j, std::string& error) {
    if (!j.is_object()) return error = "a recording is a JSON object", std::nullopt;
    Recording r;
    int64_t v = 0;
    // v is shared scratch space; the limits given to Whole make the narrowing casts after each
    // call lossless.
    if (!Whole(j, "stage", 0, 100000, v, error)) return std::nullopt;
    r.stage = static_cast<int>(v);
    if (!Whole(j, "skin", 0, 100000, v, error)) return std::nullopt;
    r.skin = static_cast<int>(v);
    if (!Whole(j, "seed", 0, UINT32_MAX, v, error)) return std::nullopt;
    r.seed = static_cast<uint32_t>(v);
    if (!Whole(j, "frames", 0, engine::ScriptedInput::kMaxFrame, v, error)) return std::nullopt;
    r.frames = static_cast<int>(v);
    auto dt = j.find("dt");
    if (dt == j.end() || !dt->is_number() || !(dt->get<double>() > 0.0 && dt->get<double>() <= 1.0))
        return error = "\"dt\" must be seconds between 0 and 1", std::nullopt;
    r.dt = dt->get<float>();
    auto screen = j.find("screen");
    const auto side = [](const Json& s) { return s.is_number_integer() && s.get<int64_t>() >= 1 && s.get<int64_t>() <= 16384; };
    if (screen == j.end() || !screen->is_array() || screen->size() != 2 || !side((*screen)[0]) || !side((*screen)[1]))
        return error = "\"screen\" must be [width, height] in pixels", std::nullopt;
    r.screenWidth = (*screen)[0].get<int>();
    r.screenHeight = (*screen)[1].get<int>();
    // A missing member and a null one both mean the whole screen.
    if (auto area = j.find("safeArea"); area != j.end() && !area->is_null()) {
        const auto pixels = [](const Json& p) { return p.is_number() && std::fabs(p.get<double>()) <= 16384.0; };
        if (!area->is_array() || area->size() != 4 || !std::all_of(area->begin(), area->end(), pixels))
            return error = "\"safeArea\" must be null or [x, y, width, height] in pixels", std::nullopt;
        r.safeArea = std::array<float, 4>{(*area)[0].get<float>(), (*area)[1].get<float>(), (*area)[2].get<float>(),
                                          (*area)[3].get<float>()};
    }
    if (auto a = j.find("ads"); a != j.end()) {
        if (!a->is_string() || !AdNetworksConfig::IsChoice(a->get<std::string>()))
            return error = "\"ads\" must be config, always, never, fail or seed=N", std::nullopt;
        r.ads = a->get<std::string>();
    }
    for (const char* key : {"build", "scene"}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string()) return error = std::string("\"") + key + "\" must be a text", std::nullopt;
    }
    r.build = j["build"].get<std::string>();
    r.scene = j["scene"].get<std::string>();
    // The count must equal frames, because the replay compares hash by hash at the same index.
    auto hashes = j.find("frameHashes");
    if (hashes == j.end() || !hashes->is_array() || hashes->size() != static_cast<size_t>(r.frames))
        return error = "\"frameHashes\" must hold one hash per frame", std::nullopt;
    for (const Json& h : *hashes) {
        if (!h.is_string()) return error = "\"frameHashes\" must hold texts", std::nullopt;
        r.frameHashes.push_back(h.get<std::string>());
    }
    auto events = j.find("events");
    if (events == j.end() || !events->is_array()) return error = "\"events\" must be an array of input events", std::nullopt;
    // Taken over unchecked; RunTrace::Attach gives them to the scripted input, which reports a bad
    // event.
    r.events = *events;
    return r;
}

void InputRecorder::OnTouch(int fingerId, engine::TouchPhase phase, engine::Vec2 position) {
    Json e = Json::object();
    // The same numbering that EndAt compares with the number of frames to keep.
    e["frame"] = engine::Time::frameCount();
    e["type"] = "touch";
    e["id"] = fingerId;
    e["phase"] = kPhaseNames[static_cast<int>(phase)];
    e["x"] = position.x;
    e["y"] = position.y;
    events_.push_back(std::move(e));
}

void InputRecorder::OnScroll(engine::Vec2 position, float lines) {
    Json e = Json::object();
    e["frame"] = engine::Time::frameCount();
    e["type"] = "scroll";
    e["x"] = position.x;
    e["y"] = position.y;
    e["lines"] = lines;
    events_.push_back(std::move(e));
}

void InputRecorder::OnKey(const std::string& key) {
    Json e = Json::object();
    e["frame"] = engine::Time::frameCount();
    e["type"] = "key";
    e["key"] = key;
    events_.push_back(std::move(e));
}
