// Launch schedules and their touch events.
#include "LaunchPlan.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float kCentreX = 315, kCentreY = 560;  // pixels: the middle of the drag, clear of the HUD

// Pixels to two decimals, written as such (the game reads them back as the same floats).
double Round2(float v) { return std::round(v * 100.0) / 100.0; }

nlohmann::ordered_json Touch(int frame, const char* phase, float x, float y) {
    return {{"frame", frame}, {"type", "touch"}, {"id", 0}, {"phase", phase}, {"x", Round2(x)}, {"y", Round2(y)}};
}
}  // namespace

LaunchPlan LaunchPlan::With(const Launch& next) const {
    LaunchPlan p = *this;
    p.launches.push_back(next);
    return p;
}

int LaunchPlan::ReadyFrame(size_t i) const {
    int frame = kFirstReady;
    for (size_t k = 0; k < i && k < launches.size(); ++k) frame += launches[k].wait + kDragFrames + kSettleFrames;
    return frame;
}

nlohmann::ordered_json LaunchPlan::Script() const {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    events.push_back({{"frame", 2}, {"type", "tap"}, {"x", kCentreX}, {"y", 300}});
    for (size_t i = 0; i < launches.size(); ++i) {
        const Launch& l = launches[i];
        const float a = l.angleDeg * 3.14159265f / 180.0f;
        // The launch is the drag reversed: pull from `from` back to `to`.
        const float half = l.power * kPixelsPerPower / 2.0f;
        const float dx = std::cos(a) * half, dy = std::sin(a) * half;
        const float fx = kCentreX + dx, fy = kCentreY + dy, tx = kCentreX - dx, ty = kCentreY - dy;
        const int t = TouchFrame(i);
        events.push_back(Touch(t, "began", fx, fy));
        for (int step = 1; step <= 3; ++step) {
            const float s = step / 3.0f;
            events.push_back(Touch(t + step * kDragFrames / 4, "moved", fx + (tx - fx) * s, fy + (ty - fy) * s));
        }
        events.push_back(Touch(t + kDragFrames, "ended", tx, ty));
    }
    return events;
}

std::string LaunchPlan::Describe() const {
    std::string s;
    for (const Launch& l : launches) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s[w%d %.0fdeg %.1f]", s.empty() ? "" : " ", l.wait, l.angleDeg, l.power);
        s += buf;
    }
    return s.empty() ? "(no launch)" : s;
}
