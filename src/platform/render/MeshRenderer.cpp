// Bounds of the primitive meshes.
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"

namespace engine {

// Works out the sphere that the scene renderer tests against a camera's view before drawing the
// mesh, and lists the component's fields.
void MeshRenderer::Bounds(Vec3& centre, float& radius) const {
    centre = transform().position();
    // A mirrored object has negative scale, which would otherwise lose to a smaller positive axis
    // in the max below.
    const Vec3 s = glm::abs(transform().lossyScale());
    // Half the diagonal of a unit box is sqrt(3)/2, about 0.866, hence 0.87; a capsule 2 high
    // reaches 1.0 from its centre.
    const float extent = mesh == PrimitiveShape::Capsule || mesh == PrimitiveShape::Cylinder ? 1.0f : 0.87f;
    radius = extent * std::max({s.x, s.y, s.z});
}

void MeshRenderer::Fields(FieldList<MeshRenderer>& f) {
    f("mesh", &MeshRenderer::mesh);
    f("color", &MeshRenderer::color);
    f("texture", &MeshRenderer::texture);
    f("unlit", &MeshRenderer::unlit);
    f("castShadows", &MeshRenderer::castShadows);
    f("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace engine
