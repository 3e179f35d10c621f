// A directional light: it shines along its object's +z; one per scene lights the lit meshes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

namespace engine {

class Light : public Behaviour {
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    Color ambient{0.45f, 0.45f, 0.5f, 1};

    static void Fields(FieldList<Light>& f);
};

}  // namespace engine
