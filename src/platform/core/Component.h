// Components: the per-object callbacks the frame loop calls, and Behaviour with its enabled flag.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// The per-frame hooks, as bits: the frame calls each only on components whose class defines it.
enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kEveryFrameHook = 7 };

class Component;
// The hooks that T (or a class between it and Component) defines rather than inherits empty.
template <class T>
constexpr uint8_t FrameHooksOf() {
    using Hook = void (Component::*)();
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= kFixedUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) hooks |= kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= kLateUpdateHook;
    return hooks;
}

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
    uint8_t frameHooks_ = kEveryFrameHook;  // known when added by type (AddComponent)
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
