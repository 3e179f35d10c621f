// The animation moment of the frame: every enabled animator poses its skeleton, runs its
// OnAnimatorIK callbacks and its IK. Add it to the engine before the systems that read the bones.
#pragma once

#include "platform/core/EngineSystem.h"

namespace engine {

class AnimatorSystem : public EngineSystem {
public:
    void AfterLateUpdate() override;
};

}  // namespace engine
