// What a rigid body is made of when it is created.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class ShapeType : uint8_t { Box, Sphere, Capsule };
enum class Axis : uint8_t { X, Y, Z };

// One primitive collider.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 halfExtents{0.5f};  // m, box
    float radius = 0.5f;          // m, sphere and capsule
    float height = 2.0f;          // m, capsule, end to end including both caps
    Axis axis = Axis::Y;          // capsule's long axis
    glm::vec3 centre{0.0f};       // m, shape centre in the body's frame; the centre of mass sits here
};

struct BodyDesc {
    ShapeDesc shape;
    glm::vec3 position{0.0f};                  // m, the body's origin
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 0.0f;                         // kg, 0 = static
    bool kinematic = false;                    // moved by MoveKinematic, pushes others, is not pushed
    bool trigger = false;                      // reports overlaps, no contact response
    bool useGravity = true;
    int layer = 0;                             // 0..31, see PhysicsWorld::SetLayerCollision
    std::string tag;
    uint64_t user = 0;                         // free for the owner (e.g. its component)
    float friction = 0.5f;                     // combined with the other body's by product
    float restitution = 0.0f;                  // combined by product
    float linearDamping = 0.0f;                // fraction of velocity lost per second, 0..1
    float angularDamping = 0.05f;              // same, for spin
    float ccdRadius = 0.0f;                    // m, the limb's radius for swept collision, 0 = off
};

}  // namespace engine
