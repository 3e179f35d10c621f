// Mass distribution of a collider's shape: where its centre of mass sits and its inertia per kg.
#pragma once

#include "platform/core/Math.h"

namespace engine {

class Collider;

struct ShapeInertia {
    Vec3 centre{0.0f};        // m, the centre of mass in the body's frame
    Vec3 momentsPerKg{0.0f};  // m^2, principal moments about the centre along the body's axes

    // A solid of uniform density in the collider's shape, scaled as the collider scales it.
    static ShapeInertia Of(const Collider& collider);

    // kg*m^2: inertia of a body of this shape about a world axis (unit) through its centre of mass.
    float About(float mass, const Quat& rotation, const Vec3& axis) const;
};

}  // namespace engine
