// The root of a screen-space user interface, scaled from a reference resolution to the screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

namespace engine {

// How the reference resolution meets the screen: Expand scales it so all of it fits (the layout
// grows along the screen's longer side: a tall phone gets a taller layout, never a narrower one);
// MatchWidthOrHeight blends the width and height ratios by matchWidthOrHeight.
enum class ScreenMatchMode : int32_t { MatchWidthOrHeight, Expand };

class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{630.0f, 1120.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.5f;  // 0 scales by width, 1 by height
    int32_t sortingOrder = 0;

    static void Fields(FieldList<Canvas>& f);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScreenMatchMode, "MatchWidthOrHeight", "Expand")
