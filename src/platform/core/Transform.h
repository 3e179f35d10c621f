// Placement of a GameObject and its place in the hierarchy (the parent owns its children). The world
// matrix, rotation and scale are kept until the local placement of this object or of one above it
// changes.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    // Local placement, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& local);
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& local);
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& local);

    Transform* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);                      // moves this object to that place among its siblings
    Transform* Find(const std::string& childName) const;  // direct child by name, or null

    // World placement.
    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    Vec3 lossyScale() const;
    Mat4 localToWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    // Adds a new, not yet live child (for loaders; the engine brings it to life later).
    GameObject* CreateChild(std::string childName);

    // Moves this object under a new parent (null: to the top of its scene), last in child order.
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    // The world values below go stale: this object's and those of everything under it.
    void MarkWorldStale();
    // False, with one error line naming the object, for a value that is not finite: it is refused.
    bool Finite(const char* what, const float* values, int count);
    void RefreshWorld() const;
    const Mat4& WorldInverse() const;

    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    bool refusedNonFinite_ = false;  // told once per object

    // Stale world values imply stale ones below: a refresh starts from the parent, and marking
    // stops at an object already stale.
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
    mutable Mat4 world_{1.0f};
    mutable Mat4 worldInverse_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1.0f};
};

}  // namespace engine
