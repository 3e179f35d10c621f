// Aimed throws and the fan.
#include "Candidates.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <glm/geometric.hpp>

namespace {
constexpr float kDegrees = 57.2957795f;

bool Held(const Outcome& at, const std::string& path) { return std::find(at.held.begin(), at.held.end(), path) != at.held.end(); }

void Add(std::vector<Launch>& out, int wait, float angle, float power) {
    power = std::clamp(power, 2.0f, Candidates::kMaxPower);
    out.push_back({wait, std::round(angle), std::round(power * 10.0f) / 10.0f});
}
}  // namespace

std::vector<Launch> Candidates::From(const LaunchPlan& plan, const Outcome& at) {
    std::vector<Launch> raw;
    // Waits catch movers where they should be, and a swinging body at the side it swings to.
    const std::vector<int> waits = moving_ ? std::vector<int>{0, 30, 60} : std::vector<int>{0, 25};
    if (moving_) {
        const int due = plan.EndFrame() + (plan.launches.empty() ? LaunchPlan::kWindUpFrames : 0);
        track_.Prefetch(due, due + waits.back() + LaunchPlan::kDragFrames + 100);
    }
    for (int w : waits) Aimed(plan, at, w, raw);
    for (int w : waits) Fan(w, plan.launches.empty(), raw);
    // The same drag twice is the same play.
    std::set<std::tuple<int, int, int>> seen;
    std::vector<Launch> out;
    for (const Launch& l : raw)
        if (seen.insert({l.wait, static_cast<int>(l.angleDeg), static_cast<int>(std::lround(l.power * 10))}).second) out.push_back(l);
    return out;
}

void Candidates::Aimed(const LaunchPlan& plan, const Outcome& at, int wait, std::vector<Launch>& out) {
    const float leave = static_cast<float>(plan.EndFrame() + wait + LaunchPlan::kDragFrames +
                                           (plan.launches.empty() ? LaunchPlan::kWindUpFrames : 0));
    for (const StageBlock& b : at.blocks) {
        if (Held(at, b.path)) continue;
        struct Throw {
            float t, angle, power;
        };
        std::vector<Throw> throws;
        for (float t = 0.3f; t <= 1.61f; t += 0.1f) {
            const glm::vec2 target = b.moving ? track_.At(b.path, leave + t * 60.0f) : b.position;
            const glm::vec2 d = target - at.hands;
            const glm::vec2 v(d.x / t, d.y / t + 0.5f * kGravity * t);
            const float power = glm::length(v) / kBoost;
            if (power <= kMaxPower && power >= 2.0f) throws.push_back({t, std::atan2(v.y, v.x) * kDegrees, power});
        }
        if (throws.empty()) continue;
        // The softest throw, one flatter and one higher.
        const auto soft = std::min_element(throws.begin(), throws.end(), [](auto& a, auto& c) { return a.power < c.power; });
        std::vector<Throw> picked{*soft};
        if (soft - throws.begin() >= 2) picked.push_back(*(soft - 2));
        if (throws.end() - soft > 3) picked.push_back(*(soft + 3));
        for (const Throw& th : picked) {
            Add(out, wait, th.angle, th.power);
            Add(out, wait, th.angle + 4, th.power);
            Add(out, wait, th.angle - 4, th.power);
            Add(out, wait, th.angle, th.power * 1.07f);
            Add(out, wait, th.angle, th.power * 0.93f);
        }
    }
}

void Candidates::Fan(int wait, bool fromGround, std::vector<Launch>& out) {
    // From a hold a steep launch hits the block let go of, so the fan is dense to the sides only.
    for (int angle : {-10, 10, 25, 40, 50, 130, 140, 155, 170, 190})
        for (float power : {7.0f, 10.0f, 13.0f, 16.0f}) Add(out, wait, static_cast<float>(angle), power);
    for (int angle : {65, 80, 90, 100, 115})
        for (float power : fromGround ? std::vector<float>{7, 10, 13, 16} : std::vector<float>{16}) Add(out, wait, static_cast<float>(angle), power);
}
