// A copy of a Bullet world made with Bullet alone: the same bodies, shapes, masses, flags, collision
// filter, ignored pairs, 6-DOF spring joints with their limits, springs and motors, and solver
// settings, stepped as the engine steps its own. Nothing of the engine drives it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine::bench {

class BulletTwin {
public:
    // layersCollide answers the source's layer matrix (a body's layer is its filter group's bit).
    BulletTwin(const btDiscreteDynamicsWorld& source, std::function<bool(int, int)> layersCollide);
    ~BulletTwin();
    BulletTwin(const BulletTwin&) = delete;
    BulletTwin& operator=(const BulletTwin&) = delete;

    void Step();
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int JointCount() const { return static_cast<int>(joints_.size()); }
    // The centre of the copy of the source's body at this index of its collision objects.
    btVector3 Centre(int index) const { return bodies_[index]->getWorldTransform().getOrigin(); }

private:
    struct LayerPairs : btOverlapFilterCallback {
        std::vector<unsigned> rows;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    LayerPairs filter_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
};

}  // namespace engine::bench
