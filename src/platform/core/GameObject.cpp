// GameObject: activation, components, paths and lookup by name.
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/HierarchyVersion.h"

#include <functional>

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(std::make_unique<Transform>()) {
    transform_->gameObject_ = this;
}

GameObject::~GameObject() {
    // Children first, then components, then the transform.
    HierarchyVersion::Changed();
    // Left to member destruction, components_ would go before transform_, as it is declared after
    // it; clearing by hand puts the children first, while this object's components still exist.
    transform_->children_.clear();
    components_.clear();
    ComponentsChanged();
}

bool GameObject::activeInHierarchy() const {
    // Climbs from this object to its root, so one inactive ancestor is enough to make the answer
    // false.
    for (const GameObject* go = this; go; go = go->transform_->parent_ ? &go->transform_->parent_->gameObject() : nullptr)
        if (!go->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag flips: the engine is handed the earlier state and could not work it out
    // afterwards.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    HierarchyVersion::Changed();
    if (Engine::Exists()) Engine::Current().OnActiveChanged(*this, was);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // Must come before Awake: a null remembered by GetComponent would otherwise hide the new
    // component from its own Awake.
    ComponentsChanged();
    HierarchyVersion::Changed();
    // While a loader is still building the object, no hook runs here; Engine::BringToLife starts
    // them later.
    if (lifecycleLive_ && activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        // Checked after Awake, which may itself change the enabled state; the flag is set before
        // the call so that OnEnable is not repeated from here.
        if (c->IsEnabled() && !c->enabledNotified_) {
            c->enabledNotified_ = true;
            c->OnEnable();
        }
    }
}

std::string GameObject::Path() const {
    std::string path = "/" + name;
    // Each ancestor is put in front: "/C" becomes "/B/C", then "/A/B/C".
    for (Transform* p = transform_->parent_; p; p = p->parent_) path = "/" + p->gameObject().name + path;
    return path;
}

namespace {

// Objects on their way out (destroyed this frame) are not found: a scene's duplicate of a kept
// object would otherwise shadow the kept one until the frame ends.
GameObject* FindDeep(const GameObject& go, const std::string& name) {
    // Returning here skips the whole subtree. Testing activeSelf is enough because the descent
    // starts at a root and passes only through active objects.
    if (!go.activeSelf() || go.IsDestroyQueued()) return nullptr;
    if (go.name == name) return const_cast<GameObject*>(&go);
    for (int i = 0; i < go.transform().childCount(); ++i)
        if (auto* hit = FindDeep(go.transform().GetChild(i)->gameObject(), name)) return hit;
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    if (!Engine::Exists()) return nullptr;
    auto& engine = Engine::Current();
    std::vector<Scene*> scenes;
    for (auto& s : engine.LoadedScenes()) scenes.push_back(s.get());
    scenes.push_back(&engine.PersistentScene());

    // Starting at 1 passes over a leading '/', which the next test handles.
    const auto slash = nameOrPath.find('/', 1);
    if (slash != std::string::npos || nameOrPath.starts_with("/")) {
        // A path: the first part names a top-level object (a leading '/' is allowed).
        std::string rest = nameOrPath.starts_with("/") ? nameOrPath.substr(1) : nameOrPath;
        std::vector<std::string> parts;
        for (size_t start = 0;;) {
            size_t end = rest.find('/', start);
            // For "A/B" this takes 0 to 1, "A", then from 2 with end at npos, where substr stops
            // at the string's end, "B".
            parts.push_back(rest.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        for (Scene* s : scenes)
            for (int i = 0; i < s->rootCount(); ++i) {
                GameObject* go = s->GetRoot(i);
                if (go->name != parts[0] || go->IsDestroyQueued()) continue;
                Transform* t = &go->transform();
                for (size_t p = 1; t && p < parts.size(); ++p) {
                    t = t->Find(parts[p]);
                    if (t && t->gameObject().IsDestroyQueued()) t = nullptr;
                }
                // Activity is tested only on the final object, ancestors included; a failure moves
                // on to the next root of that name.
                if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        return nullptr;
    }
    for (Scene* s : scenes)
        for (int i = 0; i < s->rootCount(); ++i)
            if (auto* hit = FindDeep(*s->GetRoot(i), nameOrPath)) return hit;
    return nullptr;
}

}  // namespace engine
