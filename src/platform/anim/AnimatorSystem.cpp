// Runs every enabled animator once a frame, in scene order.
#include "platform/anim/AnimatorSystem.h"

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

void AnimatorSystem::AfterLateUpdate() {
    const float dt = Time::deltaTime();
    const auto found = Engine::Current().FindObjectsOfType<Animator>();
    const std::vector<Ref<Animator>> animators(found.begin(), found.end());  // a callback may destroy one
    for (auto& ref : animators)
        if (Animator* a = ref.Get(); a && a->IsActiveAndEnabled()) a->Evaluate(dt);
}

}  // namespace engine
