// World and local placement, and re-parenting.
#include "platform/core/Transform.h"

#include <algorithm>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[index]->transform();
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject().scene()->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &gameObject()) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject().scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &gameObject(); });
    if (it == list.end()) return;
    auto owned = std::move(*it);
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
    HierarchyVersion::Changed();
}

Transform* Transform::Find(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return &c->transform();
    return nullptr;
}

GameObject* Transform::CreateChild(std::string childName) {
    auto owned = std::make_unique<GameObject>(std::move(childName));
    GameObject* go = owned.get();
    go->scene_ = gameObject().scene_;
    go->transform_->parent_ = this;
    children_.push_back(std::move(owned));
    HierarchyVersion::Changed();
    return go;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quat& world) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    GameObject& go = gameObject();
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = go.activeInHierarchy();

    // Take ownership out of the old place.
    std::unique_ptr<GameObject> owned;
    auto& from = parent_ ? parent_->children_ : go.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &go; });
    if (it == from.end()) return;
    owned = std::move(*it);
    from.erase(it);
    HierarchyVersion::Changed();

    parent_ = newParent;
    Scene* scene = newParent ? newParent->gameObject().scene_ : go.scene_;
    std::function<void(GameObject&)> setScene = [&](GameObject& g) {
        g.scene_ = scene;
        for (auto& k : g.transform_->children_) setScene(*k);
    };
    setScene(go);
    (newParent ? newParent->children_ : scene->roots_).push_back(std::move(owned));

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1.0f);
        localScale = worldScale / parentScale;
    }
    if (Engine::Exists()) Engine::Current().OnActiveChanged(go, wasActive);
}

}  // namespace engine
