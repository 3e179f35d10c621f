// RectTransform's field table.
#include "platform/ui/RectTransform.h"

#include "platform/data/FieldList.h"

namespace engine {

// Ties the placement values to their field names; position and size carry a range of -100000 to
// 100000, anchors and pivot none.
void RectTransform::Fields(FieldList<RectTransform>& f) {
    f("anchorMin", &RectTransform::anchorMin);
    f("anchorMax", &RectTransform::anchorMax);
    f("pivot", &RectTransform::pivot);
    f("anchoredPosition", &RectTransform::anchoredPosition, Within{-1e5, 1e5});
    f("sizeDelta", &RectTransform::sizeDelta, Within{-1e5, 1e5});
}

}  // namespace engine
