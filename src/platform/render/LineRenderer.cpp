// LineRenderer's field table.
#include "platform/render/LineRenderer.h"

#include "platform/data/FieldList.h"

namespace engine {

// Lists the fields of the line and its gradient types as pairs of a name and a member pointer. The
// tables nest: LineRenderer names colorGradient, whose own table names the vectors of ColorKey and
// AlphaKey, which have tables too. A call on f gives back something callable again, which lets the
// entries chain.
void ColorKey::Fields(FieldList<ColorKey>& f) {
    f("color", &ColorKey::color)("time", &ColorKey::time);
}

void AlphaKey::Fields(FieldList<AlphaKey>& f) {
    f("alpha", &AlphaKey::alpha)("time", &AlphaKey::time);
}

void ColorGradient::Fields(FieldList<ColorGradient>& f) {
    f("colorKeys", &ColorGradient::colorKeys)("alphaKeys", &ColorGradient::alphaKeys);
}

void LineRenderer::Fields(FieldList<LineRenderer>& f) {
    f("positions", &LineRenderer::positions)("startWidth", &LineRenderer::startWidth)("endWidth", &LineRenderer::endWidth)(
        "colorGradient", &LineRenderer::colorGradient)("numCapVertices", &LineRenderer::numCapVertices)(
        "sortingOrder", &LineRenderer::sortingOrder)("castShadows", &LineRenderer::castShadows)(
        "receiveShadows", &LineRenderer::receiveShadows)("useLightProbes", &LineRenderer::useLightProbes)(
        "useReflectionProbes", &LineRenderer::useReflectionProbes);
}

}  // namespace engine
