// What a 6-DOF joint between two bodies (or a body and the world) is made of.
#pragma once

#include <array>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsIds.h"

namespace engine {

enum class JointMotion : uint8_t { Locked, Limited, Free };

// One axis of the joint frame. Limits are in m for the linear axes and rad for the angular ones.
// The angular axes are XYZ Euler angles of B's joint frame relative to A's: the middle one (y)
// only works within +-90 degrees, so its limits are clamped there; give wide ranges to x or z.
struct JointAxis {
    JointMotion motion = JointMotion::Locked;
    float lower = 0.0f;
    float upper = 0.0f;
};

// A position spring pulling an axis towards its target (see PhysicsWorld::SetJointTarget*).
struct JointDrive {
    float spring = 0.0f;  // N/m or N*m/rad
    float damper = 0.0f;  // N*s/m or N*m*s/rad
    float maxForce = std::numeric_limits<float>::infinity();  // N or N*m, spring and damper together
};

// How the solver treats a joint's rows: how many iterations, and what share of the joint's error
// it corrects per step.
struct JointSolverSettings {
    int iterations = 0;  // <= 0 = the world's count
    float erp = -1.0f;   // 0..1; < 0 = the world's
    bool operator==(const JointSolverSettings&) const = default;
};

struct JointDesc {
    BodyId a;
    BodyId b;  // none = the world, which then takes A's place: the axes, offsets and angles are
               // the body's against where its anchor was when the joint was made
    glm::vec3 anchor{0.0f};                    // m, in A's frame; B's anchor follows from the poses
    glm::quat axes{1.0f, 0.0f, 0.0f, 0.0f};    // the joint frame's orientation in A's frame
    std::array<JointAxis, 3> linear{};         // x, y, z of the joint frame
    std::array<JointAxis, 3> angular{};
    std::array<JointDrive, 3> linearDrive{};
    std::array<JointDrive, 3> angularDrive{};
    int solverIterations = 0;                  // <= 0 = its bodies' or the world's count
};

}  // namespace engine
