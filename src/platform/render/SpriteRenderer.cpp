// SpriteRenderer's field table.
#include "platform/render/SpriteRenderer.h"

#include "platform/data/FieldList.h"

namespace engine {

// Pairs each text key with the member it stands for, through a field list that the caller passes
// in.
void SpriteRenderer::Fields(FieldList<SpriteRenderer>& f) {
    f("sprite", &SpriteRenderer::sprite);
    f("color", &SpriteRenderer::color);
    f("size", &SpriteRenderer::size);
    f("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine
