// Puts its object back where it started once it strays a set distance away.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

class ResetPosition : public engine::Behaviour {
public:
    float distanceToReset = 5.0f;         // world units
    engine::Vec3 startPosition{0.0f};  // world, taken on the first frame

    void Start() override;
    void Update() override;

    static void Fields(engine::FieldList<ResetPosition>& f);
};
