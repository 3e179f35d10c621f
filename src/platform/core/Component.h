// Components: the per-object callbacks the frame loop calls, and Behaviour with its enabled flag.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // Lifecycle hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    // Physics notifications, delivered after the step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    // Exits also arrive when the other collider went away: then `other` (or the collision's
    // collider, object and body) is null.
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // A camera is about to draw a renderer on this object.
    virtual void OnWillRenderObject() {}
    // The animator's inverse-kinematics pass for a layer.
    virtual void OnAnimatorIK(int /*layer*/) {}

    // Behaviours can be switched off; plain components are always on.
    virtual bool IsEnabled() const { return true; }
    bool IsActiveAndEnabled() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;  // its OnDestroy has begun
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsEnabled() const override { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace engine
