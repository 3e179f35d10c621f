// The benchmark scene over PhysicsWorld.
#include "EngineScene.h"

namespace engine::bench {

// Turns the scene data into PhysicsWorld bodies and joints: blocks first, then limbs, then joints,
// which look their two bodies up in limbs_. Step advances the world and reads its events, and
// Launch pushes each limb.
EngineScene::EngineScene(const BenchScene& scene) {
    world_.SetSolverIterations(BenchScene::kSolverIterations);
    for (const BenchBlock& block : scene.blocks) {
        BodyDesc desc;
        desc.shape.halfExtents = block.half;
        desc.position = block.centre;
        world_.CreateBody(desc);
    }
    for (const BenchLimb& limb : scene.limbs) {
        BodyDesc desc;
        desc.shape = limb.shape;
        desc.position = limb.position;
        desc.mass = limb.mass;
        desc.layer = 1;
        // A box takes the smaller of its x and y half extents, leaving z out: a hand gives 0.025.
        desc.ccdRadius = limb.shape.type == ShapeType::Box ? glm::min(limb.shape.halfExtents.x, limb.shape.halfExtents.y)
                                                           : limb.shape.radius;
        limbs_.push_back(world_.CreateBody(desc));
    }
    for (const BenchJoint& j : scene.joints) {
        JointDesc desc;
        desc.a = limbs_[j.parent];
        desc.b = limbs_[j.child];
        // A plain subtraction is enough to make the anchor relative to the parent, because the
        // limbs are created without rotation. The waist at y 8.12 becomes 0.12 above the pelvis.
        desc.anchor = j.anchor - world_.GetPosition(desc.a);
        for (int i = 0; i < 3; ++i) {
            desc.angular[i] = {JointMotion::Limited, j.lower[i], j.upper[i]};
            desc.angularDrive[i] = {j.spring, j.damper};
        }
        world_.CreateJoint(desc);
    }
}

size_t EngineScene::Step() {
    world_.Step();
    // Sums the contacts of the events, so an event with four contacts adds four.
    size_t touching = 0;
    for (const PhysicsEvent& e : world_.Events()) touching += e.contactCount;
    return touching;
}

void EngineScene::Launch(const glm::vec3& velocityChange) {
    // Scaling by mass gives light and heavy limbs the same change of velocity, so a launch does
    // not pull the joints apart.
    for (BodyId limb : limbs_) world_.ApplyImpulse(limb, velocityChange * world_.GetMass(limb));
}

}  // namespace engine::bench
