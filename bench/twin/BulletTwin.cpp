// Copying a Bullet world body by body and joint by joint.
#include "BulletTwin.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine::bench {
namespace {

// Builds a second Bullet world from a source world and steps it on its own. The constructor copies
// the world settings first, then the bodies with their shapes, then the ignored pairs and last the
// joints; pairs and joints refer to copied bodies, so those must exist by then. An object, shape
// or joint of a kind the copy does not handle ends the process through Unsupported instead of
// being left out.
[[noreturn]] void Unsupported(const char* what) {
    std::fprintf(stderr, "BulletTwin: %s cannot be copied\n", what);
    std::abort();
}

std::unique_ptr<btCollisionShape> CopyShape(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            // Bullet's box constructor takes the outer size and subtracts the margin itself, so
            // the extents must include it: an outer half extent of 0.5 with a margin of 0.04 is
            // stored as 0.46. setMargin then keeps the outer size while changing the margin.
            auto copy = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
            copy->setMargin(box.getMargin());
            return copy;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // The constructors want the full distance between the cap centres, so a half height of
            // 0.3 becomes 0.6.
            const btScalar r = capsule.getRadius(), h = 2 * capsule.getHalfHeight();
            if (capsule.getUpAxis() == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (capsule.getUpAxis() == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        default:
            Unsupported(shape.getName());
    }
}

// The flags saying which per-axis ERP and CFM values a joint uses are kept from outside view.
struct SpringJointFlags : btGeneric6DofSpring2Constraint {
    // The member is protected, but a derived struct may name it. The resulting pointer to member
    // belongs to the base class, so it works on a plain joint without a cast.
    static int& Of(btGeneric6DofSpring2Constraint& joint) { return joint.*(&SpringJointFlags::m_flags); }
};

// The layer is the index of the group's lowest set bit: group 32 gives layer 5. The group must not
// be zero, which would give 32, one past the last row.
int LayerOf(const btBroadphaseProxy& proxy) { return std::countr_zero(static_cast<unsigned>(proxy.m_collisionFilterGroup)); }

}  // namespace

// Once installed, this replaces Bullet's own group and mask test. Pairs of static, non-kinematic
// objects are dropped first, then the layer matrix decides. With only bit 5 set in row 3, layer 3
// meets layer 5 and nothing else. Only the row of a is read, so the matrix has to be symmetric for
// the order of the pair not to matter.
bool BulletTwin::LayerPairs::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (oa->isStaticObject() && ob->isStaticObject() && !oa->isKinematicObject() && !ob->isKinematicObject()) return false;
    return (rows[LayerOf(*a)] >> LayerOf(*b)) & 1u;
}

BulletTwin::BulletTwin(const btDiscreteDynamicsWorld& source, std::function<bool(int, int)> layersCollide) {
    filter_.rows.assign(32, 0u);
    // The matrix is read once, here; later changes to the source's layers do not reach the twin.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (layersCollide(a, b)) filter_.rows[a] |= 1u << b;
    // Installed before the first body is added, because the broadphase can form pairs as soon as a
    // body enters.
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    world_.setGravity(source.getGravity());
    // getSolverInfo has no const overload, hence the cast; the source is only read.
    world_.getSolverInfo() = const_cast<btDiscreteDynamicsWorld&>(source).getSolverInfo();
    world_.getDispatchInfo().m_useContinuous = source.getDispatchInfo().m_useContinuous;
    world_.getDispatchInfo().m_allowedCcdPenetration = source.getDispatchInfo().m_allowedCcdPenetration;

    std::map<const btCollisionObject*, btRigidBody*> copyOf;
    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btRigidBody* from = btRigidBody::upcast(objects[i]);
        if (!from) Unsupported("a collision object that is not a rigid body");
        shapes_.push_back(CopyShape(*from->getCollisionShape()));
        btCollisionShape* shape = shapes_.back().get();
        // Bullet keeps the inverse mass, with zero for a body that forces cannot move: 0.5 gives a
        // mass of 2, while 0 stays 0 and skips the inertia.
        const btScalar mass = from->getInvMass() > 0 ? 1 / from->getInvMass() : 0;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        // There is no motion state, so the body's own world transform is its position, which is
        // what Centre reads.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = from->getWorldTransform();
        info.m_friction = from->getFriction();
        info.m_restitution = from->getRestitution();
        info.m_rollingFriction = from->getRollingFriction();
        info.m_spinningFriction = from->getSpinningFriction();
        info.m_linearDamping = from->getLinearDamping();
        info.m_angularDamping = from->getAngularDamping();
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(from->getCollisionFlags());
        body->setInterpolationWorldTransform(from->getInterpolationWorldTransform());
        body->setLinearVelocity(from->getLinearVelocity());
        body->setAngularVelocity(from->getAngularVelocity());
        body->setLinearFactor(from->getLinearFactor());
        body->setAngularFactor(from->getAngularFactor());
        body->setFlags(from->getFlags());
        body->setCcdMotionThreshold(from->getCcdMotionThreshold());
        body->setCcdSweptSphereRadius(from->getCcdSweptSphereRadius());
        body->setContactProcessingThreshold(from->getContactProcessingThreshold());
        // The group has to be passed on unchanged, since LayerOf derives the layer from it.
        world_.addRigidBody(body.get(), objects[i]->getBroadphaseHandle()->m_collisionFilterGroup,
                            objects[i]->getBroadphaseHandle()->m_collisionFilterMask);
        body->setGravity(from->getGravity());  // after adding: the world sets its own
        // Forced because the plain setter refuses to leave the states that disable deactivation or
        // simulation.
        body->forceActivationState(from->getActivationState());
        copyOf[from] = body.get();
        // Kept in source order, so bodies_[i] is the copy of objects[i]; the pair loop below and
        // Centre depend on it.
        bodies_.push_back(std::move(body));
    }
    // Each body keeps its own ignore list, so both orders of a pair are visited. This needs a pass
    // of its own because the list points at other copies.
    for (int i = 0; i < objects.size(); ++i)
        for (int j = 0; j < objects.size(); ++j)
            if (i != j && !objects[i]->checkCollideWithOverride(objects[j])) bodies_[i]->setIgnoreCollisionCheck(bodies_[j].get(), true);

    auto copyOfBody = [&](const btRigidBody& b) -> btRigidBody& {
        // A joint to the world uses Bullet's shared fixed body, which is not among the copied
        // objects. Any other body absent from the map makes at() throw.
        if (&b == &btTypedConstraint::getFixedBody()) return btTypedConstraint::getFixedBody();
        return *copyOf.at(&b);
    };
    for (int i = 0; i < source.getNumConstraints(); ++i) {
        auto* from = const_cast<btTypedConstraint*>(source.getConstraint(i));
        if (from->getConstraintType() != D6_SPRING_2_CONSTRAINT_TYPE) Unsupported("a joint other than a 6-DOF spring joint");
        auto* joint = static_cast<btGeneric6DofSpring2Constraint*>(from);
        auto copy = std::make_unique<btGeneric6DofSpring2Constraint>(copyOfBody(joint->getRigidBodyA()), copyOfBody(joint->getRigidBodyB()),
                                                                     joint->getFrameOffsetA(), joint->getFrameOffsetB(),
                                                                     joint->getRotationOrder());
        *copy->getTranslationalLimitMotor() = *joint->getTranslationalLimitMotor();
        // Assigning the whole motor carries over its limits, spring and motor settings together.
        for (int axis = 0; axis < 3; ++axis) *copy->getRotationalLimitMotor(axis) = *joint->getRotationalLimitMotor(axis);
        SpringJointFlags::Of(*copy) = SpringJointFlags::Of(*joint);
        copy->setOverrideNumSolverIterations(joint->getOverrideNumSolverIterations());
        copy->setBreakingImpulseThreshold(joint->getBreakingImpulseThreshold());
        copy->setEnabled(joint->isEnabled());
        world_.addConstraint(copy.get(), false);  // the ignored pairs were copied above
        joints_.push_back(std::move(copy));
    }
}

BulletTwin::~BulletTwin() {
    // The world holds raw pointers and is declared before these lists, so it outlives them. Joints
    // come out first because they refer to the bodies.
    for (auto& j : joints_) world_.removeConstraint(j.get());
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
}

// The elapsed time equals the fixed step and one substep is allowed, so a call advances the world
// by one step of 0.02 s.
void BulletTwin::Step() { world_.stepSimulation(btScalar(0.02), 1, btScalar(0.02)); }

}  // namespace engine::bench
