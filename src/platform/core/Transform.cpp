// World and local placement, and re-parenting.
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Log.h"

namespace engine {

// Placement is stored as local values, and the world matrix, rotation and scale are derived from
// them on demand. The local setters store a value and mark the subtree stale; the world getters
// refresh what they need, parents first. World setters turn their input into local values and go
// through the local setters, so the finite check covers them too. Hierarchy edits move the owning
// pointer within or between child lists and scene roots and report to HierarchyVersion.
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
    // The list is one shorter here, so its size is the last valid place: moving A to 2 in A, B, C
    // leaves B, C and gives B, C, A.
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
    // No marking is needed: a new transform starts out stale, which fits under any parent.
    go->transform_->parent_ = this;
    children_.push_back(std::move(owned));
    HierarchyVersion::Changed();
    return go;
}

void Transform::SetLocalPosition(const Vec3& local) {
    if (!Finite("position", &local.x, 3)) return;
    localPosition_ = local;
    MarkWorldStale();
}
void Transform::SetLocalRotation(const Quat& local) {
    const float parts[4] = {local.w, local.x, local.y, local.z};
    if (!Finite("rotation", parts, 4)) return;
    localRotation_ = local;
    MarkWorldStale();
}
void Transform::SetLocalScale(const Vec3& local) {
    if (!Finite("scale", &local.x, 3)) return;
    localScale_ = local;
    MarkWorldStale();
}

bool Transform::Finite(const char* what, const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (std::isfinite(values[i])) continue;
        // One flag serves position, rotation and scale, so after the first error a bad value of
        // another kind is refused silently.
        if (!refusedNonFinite_) {
            refusedNonFinite_ = true;
            Debug::LogError(gameObject().Path() + ": refused a " + what + " that is not a number; kept the last one");
        }
        return false;
    }
    return true;
}

void Transform::MarkWorldStale() {
    // Everything below a stale object is already stale, so further moves before the next read cost
    // no second walk.
    if (worldStale_) return;
    worldStale_ = true;
    for (auto& c : children_) c->transform_->MarkWorldStale();
}

void Transform::RefreshWorld() const {
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        // Recursion climbs to the nearest fresh ancestor. Clearing this object's flag under a
        // stale parent would make later marking stop at that parent and miss this object.
        if (parent_->worldStale_) parent_->RefreshWorld();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStale_ = false;
    inverseStale_ = true;
}

Mat4 Transform::localToWorldMatrix() const {
    if (worldStale_) RefreshWorld();
    return world_;
}

const Mat4& Transform::WorldInverse() const {
    if (worldStale_) RefreshWorld();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world_);
        inverseStale_ = false;
    }
    return worldInverse_;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

// Under an unrotated parent at x 10 with scale 2, world x 14 becomes local x 2.
void Transform::SetPosition(const Vec3& world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

Quat Transform::rotation() const {
    if (worldStale_) RefreshWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quat& world) {
    // Solves world = parent * local for local; normalizing keeps rounding errors from building up.
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world);
}

Vec3 Transform::lossyScale() const {
    if (worldStale_) RefreshWorld();
    return worldScale_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    if (worldStale_) RefreshWorld();
    return Vec3(world_ * glm::vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldInverse() * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    GameObject& go = gameObject();
    // The world values and the active state depend on the old parent, so they are read before
    // anything changes.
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
    // The rotation() call above left this object fresh, so the marking does reach the children.
    MarkWorldStale();
    Scene* scene = newParent ? newParent->gameObject().scene_ : go.scene_;
    // The scene is stored on each object, so the whole subtree has to be updated.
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
        // World scale 6 under a parent scale of 2 gives 3. A parent axis of 0 gives a non-finite
        // value, which SetLocalScale refuses, keeping the old local scale.
        SetLocalScale(worldScale / parentScale);
    }
    if (Engine::Exists()) Engine::Current().OnActiveChanged(go, wasActive);
}

}  // namespace engine
