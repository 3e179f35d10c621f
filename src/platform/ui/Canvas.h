// The root of a screen-space user interface, scaled from a reference resolution to the screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/FieldList.h"

namespace engine {

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{630.0f, 1120.0f};
    float matchWidthOrHeight = 0.5f;  // 0 scales by width, 1 by height
    int32_t sortingOrder = 0;

    static void Fields(FieldList<Canvas>& f) {
        f("referenceResolution", &Canvas::referenceResolution)("matchWidthOrHeight", &Canvas::matchWidthOrHeight)(
            "sortingOrder", &Canvas::sortingOrder);
    }
};

}  // namespace engine
