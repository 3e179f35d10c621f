// GridLayoutGroup's field table.
#include "platform/ui/GridLayoutGroup.h"

#include "platform/data/FieldList.h"

namespace engine {

// Ties the grid's cell size, spacing, padding, column count and centring to the names they have in
// the field table.
void GridLayoutGroup::Fields(FieldList<GridLayoutGroup>& f) {
    f("cellSize", &GridLayoutGroup::cellSize);
    f("spacing", &GridLayoutGroup::spacing);
    f("padding", &GridLayoutGroup::padding);
    f("constraintCount", &GridLayoutGroup::constraintCount);
    f("centred", &GridLayoutGroup::centred);
}

}  // namespace engine
