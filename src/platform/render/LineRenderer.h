// A world-space polyline drawn as a camera-facing strip with a width and a colour gradient.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

namespace engine {

struct ColorKey {
    Color color;
    float time = 0.0f;  // 0..1 along the line
    static void Fields(FieldList<ColorKey>& f);
};
struct AlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    static void Fields(FieldList<AlphaKey>& f);
};
struct ColorGradient {
    std::vector<ColorKey> colorKeys;  // none: white
    std::vector<AlphaKey> alphaKeys;  // none: opaque
    static void Fields(FieldList<ColorGradient>& f);
};

class LineRenderer : public Behaviour {
public:
    std::vector<Vec3> positions;  // world units
    float startWidth = 0.1f, endWidth = 0.1f;
    ColorGradient colorGradient;
    int32_t numCapVertices = 0;
    int32_t sortingOrder = 0;
    bool castShadows = false, receiveShadows = false, useLightProbes = false, useReflectionProbes = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n)), Vec3(0.0f)); }
    void SetPosition(int i, const Vec3& p) {
        if (i >= 0 && i < positionCount()) positions[i] = p;
    }

    static void Fields(FieldList<LineRenderer>& f);
};

}  // namespace engine
