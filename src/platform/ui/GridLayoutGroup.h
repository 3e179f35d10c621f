// Lays its active children out in a grid of equal cells, row by row from the top left.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

namespace engine {

class GridLayoutGroup : public Behaviour {
public:
    Vec2 cellSize{100.0f, 100.0f};  // layout units
    Vec2 spacing{0.0f, 0.0f};
    Vec2 padding{0.0f, 0.0f};     // from the top-left corner
    int32_t constraintCount = 0;  // columns; 0: as many as fit the width
    bool centred = false;         // the columns in the middle of the width (padding.x kept on both sides)

    static void Fields(FieldList<GridLayoutGroup>& f);
};

}  // namespace engine
