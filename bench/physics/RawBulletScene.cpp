// The benchmark scene over plain Bullet: same shapes, flags, joints and solver settings.
#include "RawBulletScene.h"

#include <algorithm>

namespace engine::bench {

namespace {

// Builds the scene data straight into a Bullet world, as the baseline for the PhysicsWorld
// version. The constructor adds blocks, limbs and joints in that order, since each joint needs its
// two bodies. Bullet keeps plain pointers to shapes, bodies and constraints while this class owns
// them, which is why the destructor has to unhook them. Step and Launch then drive the world with
// the same calls the other scene offers.
btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& s) {
    if (s.type == ShapeType::Sphere) return std::make_unique<btSphereShape>(s.radius);
    if (s.type == ShapeType::Capsule) {
        // Bullet measures a capsule between the centres of its round ends, so the two radii come
        // off: height 0.3 and radius 0.05 leave 0.2.
        const float cylinder = s.height - 2.0f * s.radius;
        if (s.axis == Axis::X) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
        if (s.axis == Axis::Z) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
        return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
    auto box = std::make_unique<btBoxShape>(Bt(s.halfExtents));
    // Bullet's usual margin of 0.04 is thicker than a hand's half extent of 0.025, so small boxes
    // get a quarter of their smallest half extent, here 0.00625.
    box->setMargin(std::min(0.04f, 0.25f * std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z})));
    return box;
}

}  // namespace

RawBulletScene::RawBulletScene(const BenchScene& scene) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.getSolverInfo().m_numIterations = BenchScene::kSolverIterations;
    for (const BenchBlock& block : scene.blocks) {
        ShapeDesc s;
        s.halfExtents = block.half;
        AddBody(MakeShape(s), block.centre, 0.0f);
    }
    for (const BenchLimb& limb : scene.limbs) {
        btRigidBody* body = AddBody(MakeShape(limb.shape), limb.position, limb.mass);
        // A sleeping puppet would make steps cheaper and the timing depend on when it came to
        // rest.
        body->setActivationState(DISABLE_DEACTIVATION);
        const float radius = limb.shape.type == ShapeType::Box ? glm::min(limb.shape.halfExtents.x, limb.shape.halfExtents.y)
                                                               : limb.shape.radius;
        // The swept test starts once a body moves further than this in one step. Its sphere is a
        // little smaller than the limb, to stay inside the shape.
        body->setCcdMotionThreshold(radius);
        body->setCcdSweptSphereRadius(0.8f * radius);
        limbs_.push_back(body);
        masses_.push_back(limb.mass);
    }
    for (const BenchJoint& j : scene.joints) {
        btRigidBody& a = *limbs_[j.parent];
        btRigidBody& b = *limbs_[j.child];
        // The frames as PhysicsWorld computes them, so both scenes run the same motion.
        const btTransform frameA(btQuaternion::getIdentity(), Bt(j.anchor - scene.limbs[j.parent].position));
        // The same world frame seen from the child, so the joint starts without error. For the
        // waist, 0.12 above the pelvis is y 8.12, which is 0.18 below the chest's centre at 8.3.
        const btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);
        for (int i = 0; i < 3; ++i) {
            // Axes 0 to 2 are linear and 3 to 5 angular. Equal lower and upper limits lock an
            // axis.
            c->setLimit(i, 0, 0);
            c->setLimit(i + 3, j.lower[i], j.upper[i]);
            c->enableSpring(i + 3, true);
            c->setStiffness(i + 3, j.spring, false);
            c->setDamping(i + 3, j.damper, true);
            // Zero is the pose at creation, so the springs pull back to it.
            c->setEquilibriumPoint(i + 3, 0.0f);
        }
        // The flag turns off collisions between the two linked bodies, which touch or overlap at
        // the joint.
        world_.addConstraint(c.get(), true);
        joints_.push_back(std::move(c));
    }
}

// Constraints leave the world before the bodies they refer to. Both must go here, because the
// owning vectors are destroyed before world_, which would otherwise be left with dangling
// pointers.
RawBulletScene::~RawBulletScene() {
    for (auto& joint : joints_) world_.removeConstraint(joint.get());
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
}

btRigidBody* RawBulletScene::AddBody(std::unique_ptr<btCollisionShape> shape, const glm::vec3& position, float mass) {
    btVector3 inertia(0, 0, 0);
    // A mass of zero makes a static body in Bullet, and its inertia must stay zero.
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setOrigin(Bt(position));
    info.m_friction = 0.5f;
    info.m_angularDamping = 0.05f;
    auto body = std::make_unique<btRigidBody>(info);
    world_.addRigidBody(body.get());
    // Moving the owners into the vectors leaves the objects where they are on the heap, so the
    // pointers Bullet already holds stay valid, also when the vectors grow.
    shapes_.push_back(std::move(shape));
    bodies_.push_back(std::move(body));
    return bodies_.back().get();
}

size_t RawBulletScene::Step() {
    // With the time step equal to the fixed step and at most one substep, each call does one step
    // of 0.02 s without interpolation.
    world_.stepSimulation(0.02f, 1, 0.02f);
    // A manifold can exist for a pair that is near but has no contact points, so this is not a
    // count of touches.
    return static_cast<size_t>(dispatcher_.getNumManifolds());
}

void RawBulletScene::Launch(const glm::vec3& velocityChange) {
    for (size_t i = 0; i < limbs_.size(); ++i) {
        limbs_[i]->activate(true);
        limbs_[i]->applyCentralImpulse(Bt(velocityChange * masses_[i]));
    }
}

glm::vec3 RawBulletScene::PelvisPosition() const {
    const btVector3& p = limbs_[0]->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
}

}  // namespace engine::bench
