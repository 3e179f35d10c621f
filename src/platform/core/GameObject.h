// A named object in a scene: tag, layer, active flag, a Transform and its components.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Adds a component; its Awake and OnEnable run at once when the object is active in the hierarchy.
    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* c = owned.get();
        c->frameHooks_ = FrameHooksOf<T>();
        Attach(std::move(owned));
        return c;
    }
    void Attach(std::unique_ptr<Component> component);

    // The first component that is a T, or null. Answers are remembered until the list of components
    // changes, so asking every frame costs a pointer compare instead of a dynamic_cast per component.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == type) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        if (lookups_.size() < kMaxLookups) lookups_.push_back({type, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first; includeInactive also searches inactive ones.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (int i = 0; i < transform_->childCount(); ++i)
            if (auto* t = transform_->GetChild(i)->gameObject().template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (int i = 0; i < transform_->childCount(); ++i)
            transform_->GetChild(i)->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool IsDestroyQueued() const { return destroyQueued_; }

    // "/Root/Child" from the top of the scene.
    std::string Path() const;

    // The first active object of this name in any loaded scene ("A/B" looks for child B of A), or null.
    static GameObject* Find(const std::string& nameOrPath);

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    bool destroyQueued_ = false;
    bool destroying_ = false;  // its destroy handlers are running: a nested destroy has nothing to add
    bool activeSelf_ = true;
    bool lifecycleLive_ = false;  // false while a loader is still building the object
    Scene* scene_ = nullptr;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;

    // GetComponent's remembered answers; cleared whenever components_ changes.
    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    static constexpr size_t kMaxLookups = 8;
    mutable std::vector<Lookup> lookups_;
    void ComponentsChanged() { lookups_.clear(); }
};

}  // namespace engine
