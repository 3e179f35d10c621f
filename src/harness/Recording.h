// A recorded attempt: what the run started from (scene, stage, skin, seed, frame time, screen,
// safe area, build), the input events in the scripted-input format, and the replay hash of every frame.
//   {"build":"6689c76","scene":"B_Game","stage":3,"skin":0,"seed":12345,"dt":0.016667,
//    "screen":[630,1120],"safeArea":null,"ads":"never","frames":300,"replayHash":"...","frameHashes":["...", ...],
//    "events":[...]}
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/storage/JsonReader.h"
#include "services/DesignScreen.h"

struct Recording {
    std::string build;
    std::string scene = "B_Title";
    int stage = 0;  // 1-based; 0: the catalogue's own
    int skin = 0;
    uint32_t seed = 0;
    float dt = 1.0f / 60.0f;
    int screenWidth = static_cast<int>(DesignScreen::kWidth), screenHeight = static_cast<int>(DesignScreen::kHeight);
    std::optional<std::array<float, 4>> safeArea;  // x, y, width, height in pixels; none: the whole screen
    std::string ads = "never";  // the ad networks' behaviour (--ads); recordings from before ads: never
    int frames = 0;
    engine::Json events = engine::Json::array();
    std::vector<std::string> frameHashes;  // one per frame, hex

    // This build's identity (the commit it was configured from).
    static const char* BuildId();

    engine::Json ToJson() const;
    // The file's text. A recording larger than `maxBytes` (what a replay reads) would never replay:
    // it is ended at the last frame that fits instead, and true answered.
    bool FitText(size_t maxBytes, std::string& text);
    // Keeps the first `count` frames and the events they saw.
    void EndAt(int count);
    static std::optional<Recording> FromJson(const engine::Json& j, std::string& error);
};

// Collects the events fed to the input, by the frame that will see them.
class InputRecorder : public engine::InputObserver {
public:
    void OnTouch(int fingerId, engine::TouchPhase phase, engine::Vec2 position) override;
    void OnKey(const std::string& key) override;
    void OnScroll(engine::Vec2 position, float lines) override;
    engine::Json TakeEvents() { return std::move(events_); }

private:
    engine::Json events_ = engine::Json::array();
};
