// A local network's load: delay, then a seeded fill or failure.
#include "services/ads/AdSlot.h"

void AdSlot::Load(const AdNetworkBehaviour& behaviour) {
    if (state_ != State::Empty) return;
    state_ = State::Loading;
    left_ = behaviour.loadDelay;
}

AdSlot::Answer AdSlot::Advance(float dt, const AdNetworkBehaviour& behaviour, std::mt19937& random) {
    if (state_ != State::Loading) return Answer::None;
    left_ -= dt;
    if (left_ > 0.0f) return Answer::None;
    // Drawn even when failLoads decides the answer, so each answer uses one draw and the seeded
    // sequence stays in step.
    const float draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
    // With fillRate 0.7 a draw of 0.65 fills and 0.7 fails; at 0 every load fails.
    if (behaviour.failLoads || draw >= behaviour.fillRate) {
        state_ = State::Empty;
        return Answer::Failed;
    }
    state_ = State::Ready;
    return Answer::Loaded;
}
