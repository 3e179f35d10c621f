// Expands drags and taps into touch phases frame by frame. Every value is checked against its
// range before use: no frame arithmetic can overflow and no script can ask for unbounded work.
#include "platform/input/ScriptedInput.h"
#include "platform/data/Assets.h"

#include <cmath>

namespace engine {
namespace {

// Turns a JSON input script into single touch, key and wheel events grouped by frame number, then
// hands each group to Input when its frame comes. The checking helpers answer an error text, or
// nothing on success, and put the value read in their last argument; parsing stops at the first
// error and puts the event's index before it. Events are collected in a local map that replaces
// the loaded script only once the whole array has passed. Within a frame they are fed in the order
// in which the script produced them.
std::optional<TouchPhase> PhaseNamed(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    if (s == "cancelled" || s == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
}

using Error = std::optional<std::string>;

// A whole number in [lo, hi]; `fallback` when absent (none: required).
Error WholeNumber(const Json& e, const char* key, int lo, int hi, std::optional<int> fallback, int& out) {
    // Without a fallback an absent member is an error, as for "frame"; "id" falls back to 0 and
    // "frames" to 1.
    auto it = e.find(key);
    if (it == e.end()) {
        if (!fallback) return std::string("no \"") + key + "\"";
        out = *fallback;
        return std::nullopt;
    }
    // This tests how the number is stored, not its value, so 2.0 is refused where 2 is accepted.
    if (!it->is_number_integer()) return std::string("\"") + key + "\" must be a whole number";
    const bool inRange = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(hi)
                                                  : it->get<int64_t>() >= lo && it->get<int64_t>() <= hi;
    if (!inRange)
        return std::string("\"") + key + "\" " + it->dump() + " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
    out = it->get<int>();
    return std::nullopt;
}

Error Coordinate(const Json& j, const std::string& what, float& out) {
    if (!j.is_number()) return what + " must be a number";
    const double v = j.get<double>();
    // Written as a negated <= so that a NaN, for which every comparison is false, is refused too.
    // The test is made on the double, before it is narrowed to float.
    if (!(std::fabs(v) <= ScriptedInput::kMaxCoordinate))
        return what + " " + engine::DumpJson(j) + " is outside -" + std::to_string(static_cast<int>(ScriptedInput::kMaxCoordinate)) +
               " to " + std::to_string(static_cast<int>(ScriptedInput::kMaxCoordinate)) + " pixels";
    out = static_cast<float>(v);
    return std::nullopt;
}

Error Point(const Json& e, const char* key, Vec2& out) {
    auto it = e.find(key);
    if (it == e.end()) return std::string("no \"") + key + "\"";
    if (!it->is_array() || it->size() != 2) return std::string("\"") + key + "\" must be [x, y]";
    if (Error err = Coordinate((*it)[0], std::string(key) + " x", out.x)) return err;
    return Coordinate((*it)[1], std::string(key) + " y", out.y);
}

Error XY(const Json& e, Vec2& out) {
    // Both members must be known to exist before e["x"] and e["y"] are read: on a const Json,
    // operator[] with a missing key is undefined behaviour.
    for (const char* k : {"x", "y"})
        if (!e.contains(k)) return std::string("no \"") + k + "\"";
    if (Error err = Coordinate(e["x"], "x", out.x)) return err;
    return Coordinate(e["y"], "y", out.y);
}

Error Text(const Json& e, const char* key, std::string& out) {
    auto it = e.find(key);
    if (it == e.end()) return std::string("no \"") + key + "\"";
    if (!it->is_string()) return std::string("\"") + key + "\" must be a text";
    out = it->get<std::string>();
    // The errors for an unknown phase or type repeat the text, so this limit bounds their length
    // as well.
    if (out.size() > 64) return std::string("\"") + key + "\" is longer than 64 characters";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ScriptedInput::Parse(const std::string& text) {
    std::string error;
    std::optional<Json> j = ParseJson(text, error);
    if (!j) return error;
    return ParseEvents(*j);
}

std::optional<std::string> ScriptedInput::ParseEvents(const Json& j) {
    if (!j.is_array()) return "an input script is a JSON array of events";
    if (j.size() > kMaxEvents) return "more than " + std::to_string(kMaxEvents) + " events";
    std::map<int, std::vector<Event>> out;
    size_t expanded = 0;
    // Each single event counts towards `expanded`, so a tap counts as two and a drag as its frames
    // plus one.
    const auto add = [&](int frame, Event e) {
        out[frame].push_back(std::move(e));
        ++expanded;
    };
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        const std::string at = "event " + std::to_string(i) + ": ";
        if (!e.is_object()) return at + "an event is a JSON object";
        int frame = 0, id = 0;
        std::string type;
        if (Error err = WholeNumber(e, "frame", 0, kMaxFrame, std::nullopt, frame)) return at + *err;
        if (Error err = Text(e, "type", type)) return at + *err;
        // Read for every type, so a bad "id" is an error even on a key or scroll event, which
        // makes no use of it.
        if (Error err = WholeNumber(e, "id", 0, kMaxFingerId, 0, id)) return at + *err;
        if (type == "touch") {
            std::string phaseName;
            Vec2 p;
            if (Error err = Text(e, "phase", phaseName)) return at + *err;
            const auto phase = PhaseNamed(phaseName);
            if (!phase) return at + "unknown phase '" + phaseName + "'";
            if (Error err = XY(e, p)) return at + *err;
            add(frame, {false, "", id, *phase, p});
        } else if (type == "tap") {
            Vec2 p;
            if (Error err = XY(e, p)) return at + *err;
            // The release goes to frame + 1, so a tap on frame 1,000,000 would end outside the
            // range.
            if (frame == kMaxFrame) return at + "a tap ends on the frame after, past the last allowed frame";
            add(frame, {false, "", id, TouchPhase::Began, p});
            add(frame + 1, {false, "", id, TouchPhase::Ended, p});
        } else if (type == "drag") {
            Vec2 from, to;
            int frames = 1;
            if (Error err = Point(e, "from", from)) return at + *err;
            if (Error err = Point(e, "to", to)) return at + *err;
            if (Error err = WholeNumber(e, "frames", 1, kMaxDragFrames, 1, frames)) return at + *err;
            // The last touch falls on frame + frames. A drag of 20 frames may start no later than
            // frame 999,980.
            if (frame > kMaxFrame - frames) return at + "the drag ends past the last allowed frame " + std::to_string(kMaxFrame);
            // Tested before the loop, so that a drag over the limit is refused without first being
            // expanded.
            if (expanded + static_cast<size_t>(frames) > kMaxExpandedEvents)
                return at + "the script expands to more than " + std::to_string(kMaxExpandedEvents) + " touch events";
            add(frame, {false, "", id, TouchPhase::Began, from});
            for (int f = 1; f <= frames; ++f) {
                // A drag from x 0 to x 100 on frame 10 with 4 frames begins at 0 on frame 10,
                // moves to 25, 50 and 75 on frames 11 to 13 and ends at 100 on frame 14. With 1
                // frame it begins and ends with no move between.
                const Vec2 p = from + (to - from) * (static_cast<float>(f) / static_cast<float>(frames));
                add(frame + f, {false, "", id, f == frames ? TouchPhase::Ended : TouchPhase::Moved, p});
            }
        } else if (type == "scroll") {
            Event wheel;
            if (Error err = XY(e, wheel.position)) return at + *err;
            if (!e.contains("lines")) return at + "no \"lines\"";
            if (Error err = Coordinate(e["lines"], "lines", wheel.scrollLines)) return at + *err;
            // Feed knows a wheel event only by its non-zero lines; with 0 it would go out as a
            // touch that began. The test is on the float, so a value such as 1e-60, which narrows
            // to 0, is refused too.
            if (wheel.scrollLines == 0.0f) return at + "a scroll turns a non-zero number of lines";
            add(frame, wheel);
        } else if (type == "key") {
            std::string key;
            if (Error err = Text(e, "key", key)) return at + *err;
            add(frame, {true, key, 0, TouchPhase::Began, {}});
        } else {
            return at + "unknown type '" + type + "'";
        }
        // Catches what the drag's own test leaves uncounted, its first touch: 999,990 events and a
        // drag of 10 frames pass there but make 1,000,001 here.
        if (expanded > kMaxExpandedEvents)
            return at + "the script expands to more than " + std::to_string(kMaxExpandedEvents) + " touch events";
    }
    // An error returns before this, leaving the script loaded earlier in place. frame_ is not
    // reset, so script frames count from the first BeginFrame and not from the parse.
    events_ = std::move(out);
    return std::nullopt;
}

void ScriptedInput::BeginFrame() {
    // frame_ advances even while byFrame is false, so turning it on again resumes at the current
    // frame and skips the events of those passed.
    if (byFrame) Feed(frame_);
    ++frame_;
}

void ScriptedInput::Feed(int frame) {
    // Nothing is consumed: a frame without events is a no-op, and feeding the same frame twice
    // sends its events twice.
    if (auto it = events_.find(frame); it != events_.end())
        for (const Event& e : it->second) {
            if (e.key) input_.FeedKey(e.keyName);
            else if (e.scrollLines != 0.0f) input_.FeedScroll(e.position, e.scrollLines);
            else input_.FeedTouch(e.fingerId, e.phase, e.position);
        }
}

}  // namespace engine
