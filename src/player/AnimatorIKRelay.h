// On the animated target: hands the animator's inverse-kinematics pass to the player that owns it.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class AnimatorIKRelay : public engine::Behaviour {
public:
    void OnAnimatorIK(int layer) override;
    static void Fields(engine::FieldList<AnimatorIKRelay>&);
};
