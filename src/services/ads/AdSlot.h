// One ad a local network loads: asked for, answered after its load delay (filled or failed by a
// seeded draw), held until shown.
#pragma once

#include <random>

#include "services/ads/AdNetworksConfig.h"

class AdSlot {
public:
    enum class Answer { None, Loaded, Failed };

    // Starts a load; a load already under way or an ad already held is kept.
    void Load(const AdNetworkBehaviour& behaviour);
    // Advances a load by `dt` seconds; the answer comes once, at the end of the delay.
    Answer Advance(float dt, const AdNetworkBehaviour& behaviour, std::mt19937& random);
    bool IsReady() const { return state_ == State::Ready; }
    bool IsLoading() const { return state_ == State::Loading; }
    // The held ad goes to the screen; the slot is empty again.
    void Take() { state_ = State::Empty; }

private:
    enum class State { Empty, Loading, Ready };
    State state_ = State::Empty;
    float left_ = 0.0f;  // seconds until the answer
};
