// Builds a skin's character from its style: the ragdoll and its target, the grabbing limbs, and the
// meshes that show the bodies and the accessories.
#pragma once

#include "platform/core/GameObject.h"
#include "player/CharacterStyle.h"

constexpr int kBodyLayer = 9;   // the character's bodies
constexpr int kBlockLayer = 8;  // what the hands and feet grab

// Adds the target and the puppet below root (which is left inactive or not yet live by callers that
// want the objects as data).
void BuildCharacter(engine::GameObject& root, const CharacterStyle& style);
