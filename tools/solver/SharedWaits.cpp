// The waits shared, each played once from its snapshot up to the touch.
#include "SharedWaits.h"

SharedWaits::~SharedWaits() {
    for (const auto& [key, snapshot] : paused_) runner_.Release(snapshot);
}

SharedWaits::Key SharedWaits::KeyOf(const Play& play) {
    const size_t last = play.plan.launches.size() - 1;
    return {play.from, play.plan.TouchFrame(last)};
}

void SharedWaits::Pause(const std::vector<Play>& plays) {
    std::map<Key, int> sharing;
    std::map<Key, LaunchPlan> before;  // the plan the snapshot was paused with
    for (const Play& p : plays) {
        if (p.script || p.plan.launches.empty() || p.plan.launches.back().wait < kLeastWait) continue;
        const Key key = KeyOf(p);
        if (paused_.count(key) || ++sharing[key] != 2) continue;
        LaunchPlan plan = p.plan;
        plan.launches.pop_back();
        before.emplace(key, std::move(plan));
    }
    std::vector<Play> waits;
    std::vector<Key> keys;
    for (const auto& [key, plan] : before) {
        // Stops where the attempt ends, as the launches would have during the wait.
        waits.push_back({plan, key.second, key.first, runner_.NewSnapshot(), true, {}});
        keys.push_back(key);
    }
    const std::vector<Outcome> out = runner_.Run(waits);
    for (size_t i = 0; i < waits.size(); ++i) {
        if (out[i].valid) paused_[keys[i]] = waits[i].keep;
        else runner_.Release(waits[i].keep);
    }
}

Play SharedWaits::Continuing(Play play) const {
    if (play.script || play.plan.launches.empty()) return play;
    if (const auto it = paused_.find(KeyOf(play)); it != paused_.end()) play.from = it->second;
    return play;
}
