// Handles to the bodies and joints of a PhysicsWorld.
#pragma once

#include <cstdint>

namespace engine {

// A slot and the generation it was handed out with; a handle whose body or joint is gone stays
// stale even when its slot is reused.
template <class Tag>
struct PhysicsHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = no object

    explicit operator bool() const { return generation != 0; }
    bool operator==(const PhysicsHandle&) const = default;
};

using BodyId = PhysicsHandle<struct BodyTag>;
using JointId = PhysicsHandle<struct JointTag>;

}  // namespace engine
