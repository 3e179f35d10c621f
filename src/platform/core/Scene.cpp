// Scene roots.
#include "platform/core/Scene.h"

#include "platform/core/HierarchyVersion.h"

namespace engine {

// Creates a GameObject owned by roots_, sets its scene and bumps the hierarchy version; the
// returned pointer does not own it.
GameObject* Scene::CreateRoot(std::string objectName) {
    auto owned = std::make_unique<GameObject>(std::move(objectName));
    GameObject* go = owned.get();
    go->scene_ = this;
    roots_.push_back(std::move(owned));
    HierarchyVersion::Changed();
    return go;
}

}  // namespace engine
