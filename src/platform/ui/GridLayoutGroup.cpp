// GridLayoutGroup's field table.
#include "platform/ui/GridLayoutGroup.h"

#include "platform/data/FieldList.h"

namespace engine {

void GridLayoutGroup::Fields(FieldList<GridLayoutGroup>& f) {
    f("cellSize", &GridLayoutGroup::cellSize)("spacing", &GridLayoutGroup::spacing)("padding", &GridLayoutGroup::padding)(
        "constraintCount", &GridLayoutGroup::constraintCount)("centred", &GridLayoutGroup::centred);
}

}  // namespace engine
