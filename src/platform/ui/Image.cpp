// Image's field table.
#include "platform/ui/Image.h"

#include "platform/data/FieldList.h"

namespace engine {

// Ties the image's settings to their field names; `pixels`, which is set at run time, has no
// entry.
void Image::Fields(FieldList<Image>& f) {
    f("sprite", &Image::sprite);
    f("color", &Image::color);
    f("fillAmount", &Image::fillAmount);
    f("raycastTarget", &Image::raycastTarget);
    f("sliceBorder", &Image::sliceBorder);
}

}  // namespace engine
