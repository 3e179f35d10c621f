// Expands drags and taps into touch phases frame by frame.
#include "platform/input/ScriptedInput.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
std::optional<TouchPhase> PhaseNamed(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    if (s == "cancelled" || s == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> ScriptedInput::Parse(const std::string& text) {
    using nlohmann::json;
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) return "an input script is a JSON array of events";
    std::map<int, std::vector<Event>> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const json& e = j[i];
        const std::string at = "event " + std::to_string(i) + ": ";
        try {
            const int frame = e.at("frame").get<int>();
            const std::string type = e.at("type").get<std::string>();
            if (frame < 0) return at + "frame must not be negative";
            auto pos = [&](const char* k) { return Vec2(e.at(k).at(0).get<float>(), e.at(k).at(1).get<float>()); };
            if (type == "touch") {
                auto phase = PhaseNamed(e.at("phase").get<std::string>());
                if (!phase) return at + "unknown phase '" + e.at("phase").get<std::string>() + "'";
                out[frame].push_back({false, "", e.value("id", 0), *phase, {e.at("x").get<float>(), e.at("y").get<float>()}});
            } else if (type == "tap") {
                const Vec2 p(e.at("x").get<float>(), e.at("y").get<float>());
                const int id = e.value("id", 0);
                out[frame].push_back({false, "", id, TouchPhase::Began, p});
                out[frame + 1].push_back({false, "", id, TouchPhase::Ended, p});
            } else if (type == "drag") {
                const Vec2 from = pos("from"), to = pos("to");
                const int frames = std::max(1, e.value("frames", 1));
                const int id = e.value("id", 0);
                out[frame].push_back({false, "", id, TouchPhase::Began, from});
                for (int f = 1; f <= frames; ++f) {
                    const Vec2 p = from + (to - from) * (static_cast<float>(f) / frames);
                    out[frame + f].push_back({false, "", id, f == frames ? TouchPhase::Ended : TouchPhase::Moved, p});
                }
            } else if (type == "scroll") {
                Event wheel;
                wheel.position = {e.at("x").get<float>(), e.at("y").get<float>()};
                wheel.scrollLines = e.at("lines").get<float>();
                if (wheel.scrollLines == 0.0f) return at + "a scroll turns a non-zero number of lines";
                out[frame].push_back(wheel);
            } else if (type == "key") {
                out[frame].push_back({true, e.at("key").get<std::string>(), 0, TouchPhase::Began, {}});
            } else {
                return at + "unknown type '" + type + "'";
            }
        } catch (const json::exception& ex) {
            return at + ex.what();
        }
    }
    events_ = std::move(out);
    return std::nullopt;
}

void ScriptedInput::BeginFrame() {
    if (auto it = events_.find(frame_); it != events_.end())
        for (const Event& e : it->second) {
            if (e.key) input_.FeedKey(e.keyName);
            else if (e.scrollLines != 0.0f) input_.FeedScroll(e.position, e.scrollLines);
            else input_.FeedTouch(e.fingerId, e.phase, e.position);
        }
    ++frame_;
}

}  // namespace engine
