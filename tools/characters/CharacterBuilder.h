// Builds one skin's character template: the ragdoll and its target, the grabbing limbs, and the
// meshes that show the bodies and the accessories.
#pragma once

#include "CharacterStyle.h"
#include "platform/core/GameObject.h"

namespace characters {

constexpr int kBodyLayer = 9;   // the character's bodies
constexpr int kBlockLayer = 8;  // what the hands and feet grab

void BuildCharacter(engine::GameObject& root, const CharacterStyle& style);

}  // namespace characters
