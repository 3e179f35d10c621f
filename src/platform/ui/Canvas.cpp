// Canvas's field table.
#include "platform/ui/Canvas.h"

#include "platform/data/FieldList.h"

namespace engine {

void Canvas::Fields(FieldList<Canvas>& f) {
    f("referenceResolution", &Canvas::referenceResolution)("screenMatchMode", &Canvas::screenMatchMode)("matchWidthOrHeight", &Canvas::matchWidthOrHeight)(
        "sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
