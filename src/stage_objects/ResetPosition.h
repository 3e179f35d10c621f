// Puts its object back where it started once it strays a set distance away.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/FieldList.h"

class ResetPosition : public engine::Behaviour {
public:
    float distanceToReset = 5.0f;         // world units
    engine::Vec3 startPosition{0.0f};  // world, taken on the first frame

    void Start() override { startPosition = transform().position(); }
    void Update() override {
        if (glm::distance(startPosition, transform().position()) >= distanceToReset) transform().SetPosition(startPosition);
    }

    static void Fields(engine::FieldList<ResetPosition>& f) {
        f("distanceToReset", &ResetPosition::distanceToReset)("startPosition", &ResetPosition::startPosition);
    }
};
