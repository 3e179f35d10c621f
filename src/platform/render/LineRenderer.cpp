// LineRenderer's field table.
#include "platform/render/LineRenderer.h"

#include "platform/data/FieldList.h"

namespace engine {

// Binds field names to members for a line and the types nested in it. A LineRenderer holds a
// ColorGradient, which in turn holds vectors of both key types, so each of the four has its own
// table.
void ColorKey::Fields(FieldList<ColorKey>& f) {
    f("color", &ColorKey::color);
    f("time", &ColorKey::time);
}

void AlphaKey::Fields(FieldList<AlphaKey>& f) {
    f("alpha", &AlphaKey::alpha);
    f("time", &AlphaKey::time);
}

void ColorGradient::Fields(FieldList<ColorGradient>& f) {
    f("colorKeys", &ColorGradient::colorKeys);
    f("alphaKeys", &ColorGradient::alphaKeys);
}

void LineRenderer::Fields(FieldList<LineRenderer>& f) {
    // With fewer than two points the scene renderer draws no ribbon.
    f("positions", &LineRenderer::positions);
    f("startWidth", &LineRenderer::startWidth);
    f("endWidth", &LineRenderer::endWidth);
    f("colorGradient", &LineRenderer::colorGradient);
    // Passed to the ribbon as its capVertices, where 0 leaves the ends square.
    f("numCapVertices", &LineRenderer::numCapVertices);
    f("sortingOrder", &LineRenderer::sortingOrder);
    f("castShadows", &LineRenderer::castShadows);
    f("receiveShadows", &LineRenderer::receiveShadows);
    f("useLightProbes", &LineRenderer::useLightProbes);
    f("useReflectionProbes", &LineRenderer::useReflectionProbes);
}

}  // namespace engine
