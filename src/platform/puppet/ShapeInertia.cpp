// Moments of inertia of boxes, spheres and capsules (a cylinder with two half-ball caps).
#include "platform/puppet/ShapeInertia.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace engine {
namespace {

// Reduces a box, sphere or capsule to a centre and principal moments for one kilogram, so mass
// enters only in About. Of picks the formula by the collider's dynamic type, after applying the
// absolute world scale. Capsules go through Capsule, which weights cylinder and ball by volume.
Vec3 Capsule(float radius, float height, int axis) {
    const float r = radius, length = std::max(0.0f, height - 2.0f * radius);
    const float cylinder = glm::pi<float>() * r * r * length;
    const float ball = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
    const float mc = cylinder / (cylinder + ball), mb = ball / (cylinder + ball);  // shares of one kg
    const float along = mc * 0.5f * r * r + mb * 0.4f * r * r;
    const float capOffset = 0.5f * length + 0.375f * r;  // centre of a half ball from the middle
    // 0.259 r^2 is a half ball's moment about its own centre of mass; capOffset squared shifts it
    // to the capsule's middle. At length 0 this gives 0.259 + 0.141 = 0.4 r^2, a ball's value.
    const float across = mc * (0.25f * r * r + length * length / 12.0f) + mb * (0.259f * r * r + capOffset * capOffset);
    Vec3 moments(across);
    moments[axis] = along;
    return moments;
}

}  // namespace

ShapeInertia ShapeInertia::Of(const Collider& collider) {
    const Vec3 scale = glm::abs(collider.transform().lossyScale());
    ShapeInertia s;
    s.centre = collider.center * scale;
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        const Vec3 d = box->size * scale;
        s.momentsPerKg = Vec3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) / 12.0f;
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        const float r = sphere->radius * std::max({scale.x, scale.y, scale.z});
        s.momentsPerKg = Vec3(0.4f * r * r);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        const int axis = std::clamp(capsule->direction, 0, 2);
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        s.momentsPerKg = Capsule(capsule->radius * across, capsule->height * scale[axis], axis);
    }
    // Other collider types keep zero moments, so About returns 0 for them.
    return s;
}

float ShapeInertia::About(float mass, const Quat& rotation, const Vec3& axis) const {
    // The moments hold along the body's axes, so the world axis is first turned into that frame.
    const Vec3 local = glm::conjugate(rotation) * axis;
    return mass * glm::dot(momentsPerKg, local * local);
}

}  // namespace engine
