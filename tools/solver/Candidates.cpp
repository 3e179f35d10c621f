// Aimed throws, their timing, and the fan.
#include "Candidates.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <glm/geometric.hpp>

#include "player/LaunchTuning.h"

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
    for (const StageBlock& b : at.blocks)
        if (!Held(at, b.path)) AimAt(plan, at, b, raw);
    // The fan, for what aiming misses, and on still stages after the swing's wait too.
    for (int w : moving_ ? std::vector<int>{0} : std::vector<int>{0, 25}) Fan(w, plan.launches.empty(), raw);
    return Distinct(raw);
}

std::vector<Launch> Candidates::Toward(const LaunchPlan& plan, const Outcome& at, const std::vector<std::string>& targets) {
    std::vector<Launch> raw;
    for (const StageBlock& b : at.blocks)
        if (!Held(at, b.path) && std::find(targets.begin(), targets.end(), b.path) != targets.end()) AimAt(plan, at, b, raw);
    return Distinct(raw);
}

void Candidates::AimAt(const LaunchPlan& plan, const Outcome& at, const StageBlock& b, std::vector<Launch>& out) {
    if (!moving_) {
        // Waits catch a swinging body at the side it swings to.
        for (int w : {0, 25}) Aim(Throws(plan, at, b, w), w, out);
        return;
    }
    const int due = plan.EndFrame() + (plan.launches.empty() ? LaunchTuning::kWindUpFrames : 0);
    track_.Prefetch(plan.EndFrame(), due + kMaxWait + LaunchPlan::kDragFrames + 100);
    // Every wait over the cycle, scored by its softest throw; the softest few are tried, apart.
    std::vector<std::pair<float, int>> soft;  // (power, wait)
    for (int w = 0; w <= kMaxWait; w += kWaitStep) {
        const std::vector<Throw> throws = Throws(plan, at, b, w);
        if (!throws.empty()) soft.push_back({throws.front().power, w});
    }
    std::sort(soft.begin(), soft.end());
    std::vector<int> waits;
    for (const auto& [power, w] : soft) {
        if (static_cast<int>(waits.size()) >= kTimedWaits) break;
        if (std::all_of(waits.begin(), waits.end(), [&](int o) { return std::abs(o - w) >= 3 * kWaitStep; })) waits.push_back(w);
    }
    if (std::find(waits.begin(), waits.end(), 0) == waits.end()) waits.push_back(0);
    for (int w : waits) Aim(Throws(plan, at, b, w), w, out);
}

std::vector<Launch> Candidates::Distinct(const std::vector<Launch>& raw) {
    // The same drag twice is the same play.
    std::set<std::tuple<int, int, int>> seen;
    std::vector<Launch> out;
    for (const Launch& l : raw)
        if (seen.insert({l.wait, static_cast<int>(l.angleDeg), static_cast<int>(std::lround(l.power * 10))}).second) out.push_back(l);
    return out;
}

std::vector<Candidates::Throw> Candidates::Throws(const LaunchPlan& plan, const Outcome& at, const StageBlock& target, int wait) {
    const int ready = plan.EndFrame();
    const float leave = static_cast<float>(ready + wait + LaunchPlan::kDragFrames + (plan.launches.empty() ? LaunchTuning::kWindUpFrames : 0));
    // A moving hold carries the hands while the launch waits.
    glm::vec2 hands = at.hands;
    for (const StageBlock& b : at.blocks)
        if (b.moving && Held(at, b.path)) {
            hands += track_.At(b.path, leave) - track_.At(b.path, static_cast<float>(ready));
            break;
        }
    std::vector<Throw> throws;
    for (float t = 0.3f; t <= 1.61f; t += 0.1f) {
        const glm::vec2 aim = target.moving ? track_.At(target.path, leave + t * 60.0f) : target.position;
        const glm::vec2 d = aim - hands;
        const glm::vec2 v(d.x / t, d.y / t + 0.5f * kGravity * t);
        const float power = glm::length(v) / LaunchTuning::kBoost;
        if (power <= kMaxPower && power >= 2.0f) throws.push_back({t, std::atan2(v.y, v.x) * kDegrees, power});
    }
    // Softest first, then by flight time.
    std::stable_sort(throws.begin(), throws.end(), [](const Throw& a, const Throw& b) { return a.power < b.power; });
    return throws;
}

void Candidates::Aim(const std::vector<Throw>& throws, int wait, std::vector<Launch>& out) const {
    if (throws.empty()) return;
    // The softest throw with small spreads around it, one flatter (shorter flight) and one higher.
    const Throw& soft = throws.front();
    Add(out, wait, soft.angle, soft.power);
    Add(out, wait, soft.angle + 4, soft.power);
    Add(out, wait, soft.angle - 4, soft.power);
    Add(out, wait, soft.angle, soft.power * 1.07f);
    Add(out, wait, soft.angle, soft.power * 0.93f);
    const auto flatter = std::find_if(throws.begin(), throws.end(), [&](const Throw& t) { return t.t <= soft.t - 0.19f; });
    const auto higher = std::find_if(throws.begin(), throws.end(), [&](const Throw& t) { return t.t >= soft.t + 0.29f; });
    for (auto it : {flatter, higher})
        if (it != throws.end()) {
            Add(out, wait, it->angle, it->power);
            Add(out, wait, it->angle, it->power * 1.05f);
        }
}

void Candidates::Fan(int wait, bool fromGround, std::vector<Launch>& out) {
    // From a hold a steep launch hits the block let go of, so the fan is dense to the sides only.
    for (int angle : {-10, 10, 25, 40, 50, 130, 140, 155, 170, 190})
        for (float power : {7.0f, 10.0f, 13.0f, 16.0f}) Add(out, wait, static_cast<float>(angle), power);
    for (int angle : {65, 80, 90, 100, 115})
        for (float power : fromGround ? std::vector<float>{7, 10, 13, 16} : std::vector<float>{16}) Add(out, wait, static_cast<float>(angle), power);
}
