// Draws a primitive mesh (unit size, scaled by the transform) in a simple lit material.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Assets.h"
#include "platform/data/FieldList.h"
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

    static void Fields(FieldList<MeshRenderer>& f) {
        f("mesh", &MeshRenderer::mesh)("color", &MeshRenderer::color)("texture", &MeshRenderer::texture)(
            "unlit", &MeshRenderer::unlit)("castShadows", &MeshRenderer::castShadows)(
            "receiveShadows", &MeshRenderer::receiveShadows);
    }
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PrimitiveShape, "Box", "Sphere", "Capsule", "Cylinder", "Quad")
