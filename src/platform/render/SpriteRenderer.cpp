// SpriteRenderer's field table.
#include "platform/render/SpriteRenderer.h"

#include "platform/data/FieldList.h"

namespace engine {

// Binds the component's four data members to string keys through chained calls on the field list.
void SpriteRenderer::Fields(FieldList<SpriteRenderer>& f) {
    f("sprite", &SpriteRenderer::sprite)("color", &SpriteRenderer::color)("size", &SpriteRenderer::size)(
        "sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine
