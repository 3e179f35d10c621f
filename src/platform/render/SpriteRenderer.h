// A tinted sprite drawn in the world, ordered by its sorting order among transparent things.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"

namespace engine {

class SpriteRenderer : public Behaviour {
public:
    SpritePtr sprite;
    Color color;
    Vec2 size{1.0f, 1.0f};  // world units
    int32_t sortingOrder = 0;

    static void Fields(FieldList<SpriteRenderer>& f);
};

}  // namespace engine
