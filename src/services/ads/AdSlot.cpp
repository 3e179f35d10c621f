// A local network's load: delay, then a seeded fill or failure.
#include "services/ads/AdSlot.h"

#include "platform/core/Random.h"

// Takes a slot from empty through loading to ready, or back to empty on a failure, with one answer
// per load.
void AdSlot::Load(const AdNetworkBehaviour& behaviour) {
    if (state_ != State::Empty) return;
    state_ = State::Loading;
    left_ = behaviour.loadDelay;
}

AdSlot::Answer AdSlot::Advance(float dt, const AdNetworkBehaviour& behaviour, std::mt19937& random) {
    if (state_ != State::Loading) return Answer::None;
    left_ -= dt;
    if (left_ > 0.0f) return Answer::None;
    // Drawn even when failLoads is set, so each answer advances the shared generator by one step.
    const float draw = engine::Random::Unit(static_cast<uint32_t>(random()));
    if (behaviour.failLoads || draw >= behaviour.fillRate) {
        state_ = State::Empty;
        return Answer::Failed;
    }
    state_ = State::Ready;
    return Answer::Loaded;
}
