// What makes one skin look like itself: proportions, colours and the accessories worn. A skin's
// file holds this alone; the character's objects are built from it (CharacterBuilder).
#pragma once

#include <string>
#include <vector>

#include "platform/anim/HumanoidSkeleton.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

// A primitive mesh worn on a body: shape, placement in the body's frame, colour.
struct Accessory {
    std::string bone;  // the body it sits on: "Head", "Hips", "Chest"...
    std::string name;
    engine::PrimitiveShape shape = engine::PrimitiveShape::Box;
    engine::Vec3 position{0.0f}, scale{1.0f}, rotation{0.0f};  // rotation in Euler degrees
    engine::Color color;

    static void Fields(engine::FieldList<Accessory>& f);
};

struct CharacterStyle {
    std::string name;
    engine::HumanoidProportions proportions;
    engine::Color skin, top, bottom, shoes, hands;
    std::vector<Accessory> accessories;

    static void Fields(engine::FieldList<CharacterStyle>& f);
};
