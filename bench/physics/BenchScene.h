// The benchmark's scene as plain data: 40 static blocks and a 13-body puppet with its joints.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/BodyDesc.h"

namespace engine::bench {

struct BenchBlock {
    glm::vec3 centre;  // m
    glm::vec3 half;    // m
};

struct BenchLimb {
    ShapeDesc shape;
    glm::vec3 position;  // m, the shape's centre
    float mass;          // kg
};

// Linear axes locked, angular ones limited and sprung towards the pose the puppet was made in.
struct BenchJoint {
    int parent;
    int child;
    glm::vec3 anchor;  // m, world, at creation
    glm::vec3 lower;   // rad, XYZ Euler
    glm::vec3 upper;
    float spring;  // N*m/rad
    float damper;  // N*m*s/rad
};

struct BenchScene {
    static constexpr int kSolverIterations = 12;
    static constexpr int kLaunchEvery = 150;  // steps

    std::vector<BenchBlock> blocks;
    std::vector<BenchLimb> limbs;
    std::vector<BenchJoint> joints;

    static BenchScene Make();
    // The velocity change given to every limb at the n-th launch, m/s.
    static glm::vec3 LaunchVelocity(int launch);
};

}  // namespace engine::bench
