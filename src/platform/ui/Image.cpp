// Image's field table.
#include "platform/ui/Image.h"

#include "platform/data/FieldList.h"

namespace engine {

// Names five members as fields; pixels is left out, as it is filled at run time.
void Image::Fields(FieldList<Image>& f) {
    f("sprite", &Image::sprite)("color", &Image::color)("fillAmount", &Image::fillAmount)("raycastTarget", &Image::raycastTarget)(
        "sliceBorder", &Image::sliceBorder);
}

}  // namespace engine
