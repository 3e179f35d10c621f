// The benchmark scene built and stepped with Bullet directly, as a baseline.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "BenchScene.h"

namespace engine::bench {

// Owns a complete Bullet world and the objects in it, and offers the construct, Step, Launch and
// PelvisPosition calls that the step benchmark's template expects. Member order matters: the world
// is built from the four parts declared above it, and is destroyed before them.
class RawBulletScene {
public:
    explicit RawBulletScene(const BenchScene& scene);
    ~RawBulletScene();

    size_t Step();  // returns the manifold count
    void Launch(const glm::vec3& velocityChange);
    glm::vec3 PelvisPosition() const;

private:
    btRigidBody* AddBody(std::unique_ptr<btCollisionShape> shape, const glm::vec3& position, float mass);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    // Borrowed from bodies_, in the order of the scene's limbs, so that joint indices fit and
    // entry 0 is the pelvis.
    std::vector<btRigidBody*> limbs_;
    // Runs parallel to limbs_: the same index means the same limb.
    std::vector<float> masses_;  // kg
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints_;
};

}  // namespace engine::bench
