// The harness's input script: JSON events by frame number, fed into Input as the frames come.
//   {"frame":10,"type":"touch","id":0,"phase":"began","x":300,"y":500}
//   {"frame":10,"type":"drag","id":0,"from":[x,y],"to":[x,y],"frames":20}
//   {"frame":10,"type":"tap","x":300,"y":500}   (began on the frame, ended on the next)
//   {"frame":10,"type":"key","key":"R"}
//   {"frame":10,"type":"scroll","x":300,"y":500,"lines":-3}   (the mouse wheel, over a point)
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/Input.h"
#include "platform/storage/JsonFwd.h"

namespace engine {

class ScriptedInput : public EngineSystem {
public:
    ScriptedInput(Input& input) : input_(input) {}

    // Bounds: a script beyond them is an error, never hours of work.
    static constexpr int kMaxFrame = 1'000'000;    // about 4.6 hours at 60 frames a second
    static constexpr int kMaxDragFrames = 36'000;  // ten minutes
    static constexpr int kMaxFingerId = 31;
    static constexpr double kMaxCoordinate = 100'000;  // pixels, either sign
    static constexpr size_t kMaxEvents = 100'000;
    static constexpr size_t kMaxExpandedEvents = 1'000'000;

    // Reads a script (the text, or its parsed events); on a broken one answers the reason, naming
    // the event, and keeps nothing.
    std::optional<std::string> Parse(const std::string& jsonText);
    std::optional<std::string> ParseEvents(const Json& events);
    void BeginFrame() override;  // feeds the events of the coming frame; must run before Input's
    // The events of one script frame, now (for a caller that delivers them by time instead).
    void Feed(int frame);
    bool byFrame = true;  // false: BeginFrame feeds nothing; the caller calls Feed
    int LastFrame() const { return events_.empty() ? -1 : events_.rbegin()->first; }

private:
    struct Event {
        bool key = false;
        std::string keyName;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position{0.0f};
        float scrollLines = 0.0f;  // non-zero: a wheel turn at position
    };
    Input& input_;
    std::map<int, std::vector<Event>> events_;
    int frame_ = 0;
};

}  // namespace engine
