// What a component hears when its collider starts touching another.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsEvent.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

struct Collision {
    Collider* collider = nullptr;        // the other collider
    GameObject* gameObject = nullptr;    // the other collider's object
    RigidBody* rigidbody = nullptr;      // the other's body, when it has one
    Vec3 relativeVelocity{0.0f};         // m/s, the other's velocity minus the own
    std::vector<ContactPoint> contacts;  // normals point out of the own collider towards the other
};

}  // namespace engine
