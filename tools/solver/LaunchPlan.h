// A sequence of launches and the input script that plays it: a tap skipping the goal preview, then
// one drag per launch, each started a set wait after the character was last seen holding on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "player/LaunchTuning.h"

struct Launch {
    static constexpr int kSettleFrames = 120;  // frames from a release to the next ready frame

    int wait = 0;         // frames from the ready frame to the touch going down
    float angleDeg = 90;  // launch direction, counter-clockwise from world +x
    float power = 10;     // launch speed before the game's boost (LaunchTuning), world units per second
    // A hand's error: the drag's end point off by `slip` pixels, the release `releaseShift` frames late.
    glm::vec2 slip{0.0f};
    int releaseShift = 0;
    int settle = kSettleFrames;  // longer where the flight is still going then

    int DragFrames() const;  // from the touch going down to its release
};

class LaunchPlan {
public:
    static constexpr int kFirstReady = 30;    // frame: the preview is skipped and the game takes touches
    static constexpr int kDragFrames = 12;    // frames from the touch going down to its release
    static constexpr int kSettleFrames = Launch::kSettleFrames;
    static constexpr float kPixelsPerPower = 1.0f / LaunchTuning::kDragScale;  // drag pixels per unit of launch speed

    std::vector<Launch> launches;

    LaunchPlan With(const Launch& next) const;
    // The frame at which launch `i` is due (launches.size(): the frame after the last one settled).
    int ReadyFrame(size_t i) const;
    int TouchFrame(size_t i) const { return ReadyFrame(i) + launches[i].wait; }
    int ReleaseFrame(size_t i) const { return TouchFrame(i) + launches[i].DragFrames(); }
    int EndFrame() const { return ReadyFrame(launches.size()); }

    nlohmann::ordered_json Script() const;  // the harness input file
    // The plan a script of Script()'s making plays (its drags read back); none for another script.
    static std::optional<LaunchPlan> FromScript(const nlohmann::ordered_json& script);
    std::string Describe() const;
};
