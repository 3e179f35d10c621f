// The benchmark scene built and stepped through PhysicsWorld, events included.
#pragma once

#include <vector>

#include "BenchScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine::bench {

class EngineScene {
public:
    explicit EngineScene(const BenchScene& scene);

    // Steps and reads the step's events as a listener would; returns how many there were.
    size_t Step();
    void Launch(const glm::vec3& velocityChange);
    glm::vec3 PelvisPosition() const { return world_.GetPosition(limbs_[0]); }

private:
    PhysicsWorld world_;
    std::vector<BodyId> limbs_;
};

}  // namespace engine::bench
