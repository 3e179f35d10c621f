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

// A negative releaseShift shortens the drag: a shift of -3 leaves 9 frames of the usual 12.
// ReadyFrame() adds this length up, so an early or late release also moves every launch after it.
int Launch::DragFrames() const { return LaunchPlan::kDragFrames + releaseShift; }

LaunchPlan LaunchPlan::With(const Launch& next) const {
    LaunchPlan p = *this;
    p.launches.push_back(next);
    return p;
}

// With one launch of wait 5 and default settle, ReadyFrame(1) is 30 + 5 + 12 + 120 = 167. An `i`
// past the end gives the same frame as EndFrame().
int LaunchPlan::ReadyFrame(size_t i) const {
    int frame = kFirstReady;
    for (size_t k = 0; k < i && k < launches.size(); ++k) frame += launches[k].wait + launches[k].DragFrames() + launches[k].settle;
    return frame;
}

// Each launch writes exactly five events: one "began", three "moved", one "ended". FromScript()
// counts on that spacing.
nlohmann::ordered_json LaunchPlan::Script() const {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    events.push_back({{"frame", 2}, {"type", "tap"}, {"x", kCentreX}, {"y", 300}});
    for (size_t i = 0; i < launches.size(); ++i) {
        const Launch& l = launches[i];
        const float a = l.angleDeg * 3.14159265f / 180.0f;
        // The launch is the drag reversed: pull from `from` back to `to`.
        const float half = l.power * kPixelsPerPower / 2.0f;
        const float dx = std::cos(a) * half, dy = std::sin(a) * half;
        const float fx = kCentreX + dx, fy = kCentreY + dy;
        // The slip moves only the end point, so it changes the drag's angle and length together;
        // the moves below head for the slipped end too.
        const float tx = kCentreX - dx + l.slip.x, ty = kCentreY - dy + l.slip.y;
        const int t = TouchFrame(i), drag = l.DragFrames();
        events.push_back(Touch(t, "began", fx, fy));
        for (int step = 1; step <= 3; ++step) {
            const float s = step / 3.0f;
            // Integer frames: a 12-frame drag moves at +3, +6 and +9. The third move is already at
            // the end point, so the finger rests there until the release.
            events.push_back(Touch(t + step * drag / 4, "moved", fx + (tx - fx) * s, fy + (ty - fy) * s));
        }
        events.push_back(Touch(t + drag, "ended", tx, ty));
    }
    return events;
}

std::optional<LaunchPlan> LaunchPlan::FromScript(const nlohmann::ordered_json& script) {
    LaunchPlan plan;
    for (size_t i = 0; i + 4 < script.size(); ++i) {
        const auto& down = script[i];
        // The opening tap has no phase and is passed over here.
        if (down.value("phase", "") != "began") continue;
        const auto& up = script[i + 4];
        const float fx = down.value("x", 0.0f), fy = down.value("y", 0.0f), tx = up.value("x", 0.0f), ty = up.value("y", 0.0f);
        Launch l;
        // The wait counts from the ready frame of the launches read so far, which have the default
        // settle and no shift.
        l.wait = down.value("frame", 0) - plan.ReadyFrame(plan.launches.size());
        // Whole degrees here and tenths of power below undo the pixel rounding; a plan with finer
        // values fails the comparison at the end.
        l.angleDeg = std::round(std::atan2(fy - ty, fx - tx) * 180.0f / 3.14159265f);
        l.power = std::round(std::hypot(fx - tx, fy - ty) / kPixelsPerPower * 10.0f) / 10.0f;
        plan.launches.push_back(l);
        i += 4;
    }
    // Only a script this plan writes again, event for event, is read as it.
    if (plan.Script() != script) return std::nullopt;
    return plan;
}

// PersonModel keys its plays by this text and the snapshot. Settle is not in it, and angle and
// power appear rounded, as in "[w5 90deg 10.0]".
std::string LaunchPlan::Describe() const {
    std::string s;
    for (const Launch& l : launches) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s[w%d %.0fdeg %.1f", s.empty() ? "" : " ", l.wait, l.angleDeg, l.power);
        s += buf;
        if (l.slip != glm::vec2(0.0f) || l.releaseShift != 0) {
            std::snprintf(buf, sizeof buf, " slip %.2f,%.2f %+dfr", l.slip.x, l.slip.y, l.releaseShift);
            s += buf;
        }
        s += "]";
    }
    return s.empty() ? "(no launch)" : s;
}
