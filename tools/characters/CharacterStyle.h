// What makes one skin look like itself: proportions, colours and the accessories worn.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/HumanoidSkeleton.h"
#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace characters {

// A primitive mesh worn on a body: shape, placement in the body's frame, colour.
struct Accessory {
    std::string bone;  // the body it sits on: "Head", "Hips", "Chest"...
    std::string name;
    engine::PrimitiveShape shape;
    engine::Vec3 position, scale, rotation;  // rotation in Euler degrees
    engine::Color color;
};

struct CharacterStyle {
    std::string name;
    engine::HumanoidProportions proportions;
    engine::Color skin, top, bottom, shoes, hands;
    std::vector<Accessory> accessories;
};

// The twenty skins, index = skin number.
std::vector<CharacterStyle> AllStyles();

}  // namespace characters
