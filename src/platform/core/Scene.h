// A loaded scene: a name and its top-level objects, in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

enum class LoadSceneMode : int32_t { Single = 0, Additive = 1 };

class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    const std::string name;

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const { return roots_[index].get(); }

    // Adds a new, not yet live object at the top of this scene; the engine brings it to life later.
    GameObject* CreateRoot(std::string objectName);

private:
    friend class Engine;
    friend class Transform;
    friend class GameObject;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
