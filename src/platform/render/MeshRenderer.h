// Draws a primitive mesh (unit size, scaled by the transform) in a simple lit material.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"
#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer : public Behaviour {
public:
    PrimitiveShape mesh = PrimitiveShape::Box;  // box 1x1x1, sphere 1 across, capsule 1 across and 2 high
    Color color;
    SpritePtr texture;
    bool unlit = false;
    bool castShadows = false;  // kept for scene data; nothing casts shadows yet
    bool receiveShadows = false;

    // A sphere around the drawn mesh, world units.
    void Bounds(Vec3& centre, float& radius) const;

    static void Fields(FieldList<MeshRenderer>& f);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PrimitiveShape, "Box", "Sphere", "Capsule", "Cylinder", "Quad")
