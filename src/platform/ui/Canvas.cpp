// Canvas's field table.
#include "platform/ui/Canvas.h"

#include "platform/data/FieldList.h"

namespace engine {

// Ties each canvas setting to the name it has in the field table, including the scale mode and
// sorting order.
void Canvas::Fields(FieldList<Canvas>& f) {
    f("referenceResolution", &Canvas::referenceResolution);
    f("screenMatchMode", &Canvas::screenMatchMode);
    f("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
