// Colliders: a primitive shape on an object. With a RigidBody on the same object they give it its
// shape; without one they are static (moved only by moving their transform).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/HierarchyVersion.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/physics/BodyDesc.h"
#include "platform/physics/PhysicsIds.h"

namespace engine {

class RigidBody;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec3 center{0.0f};  // in the object's local frame
    float friction = 0.5f;
    float bounciness = 0.0f;

    // The RigidBody on the same object, or null.
    RigidBody* attachedRigidbody() const;
    BodyId body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;

    // Builds the Bullet body again from the current settings (after changing the shape or the RigidBody).
    void Rebuild();
    // The shape as the body is built with it: scaled by the object's scale, its centre in metres
    // in the object's frame (the debug view outlines it).
    ShapeDesc WorldShape() const;

protected:
    virtual ShapeDesc Shape(const Vec3& scale) const = 0;
    template <class T>
    static void BaseFields(FieldList<T>& f) {
        f("isTrigger", &T::isTrigger);
        f("center", &T::center);
        f("friction", &T::friction);
        f("bounciness", &T::bounciness);
    }

private:
    friend class PhysicsSystem;
    HierarchyCached<RigidBody*> attachedRigidbody_;
    BodyId body_;
    Vec3 lastPosition_{0.0f};  // the pose last written to or read from the body
    Quat lastRotation_{1, 0, 0, 0};
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};
    static void Fields(FieldList<BoxCollider>& f);

protected:
    ShapeDesc Shape(const Vec3& scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    static void Fields(FieldList<SphereCollider>& f);

protected:
    ShapeDesc Shape(const Vec3& scale) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;     // end to end
    int32_t direction = 1;  // long axis: 0 x, 1 y, 2 z
    static void Fields(FieldList<CapsuleCollider>& f);

protected:
    ShapeDesc Shape(const Vec3& scale) const override;
};

}  // namespace engine
