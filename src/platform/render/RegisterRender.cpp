// The rendering component types by name.
#include "platform/render/RegisterRender.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

// Enters the rendering component types in ComponentRegistry, each under a name string. The strings
// are separate from the C++ class names, so a class can be renamed while its registered name, and
// the data that uses it, stays the same.
void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<ParticleBurst>("ParticleBurst");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
