// The root of a screen-space user interface, scaled from a reference resolution to the screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

namespace engine {

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{630.0f, 1120.0f};
    float matchWidthOrHeight = 0.5f;  // 0 scales by width, 1 by height
    int32_t sortingOrder = 0;

    static void Fields(FieldList<Canvas>& f);
};

}  // namespace engine
