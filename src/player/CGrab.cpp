// Grabbing: the gates, the joint to the block, the heavier limb and the solver iterations.
#include "player/CGrab.h"

#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/CPlayer.h"

using namespace engine;

// Lets a limb hold on to a block through a physics joint and let go again. GrabCollision checks
// whether the touched collider may be held, then adds the joint, raises the limb's mass and the
// puppet's solver iterations, and tells the player. Separate undoes these changes and starts a
// short delay before the same blocks can be held again. The grabbed flag pairs the two, so the
// multipliers are applied and removed once per grab.
void CGrab::Fields(FieldList<CGrab>& f) {
    constexpr FieldMode state = FieldMode::Runtime;
    f("puppet", &CGrab::puppet);
    f("grabLayer", &CGrab::grabLayer);
    f("m_player", &CGrab::m_player, state);
    f("grabbed", &CGrab::grabbed, state);
    f("r", &CGrab::r, state);
    f("c", &CGrab::c, state);
    f("otherCollider", &CGrab::otherCollider, state);
    f("joint", &CGrab::joint, state);
    f("nextGrabTime", &CGrab::nextGrabTime, state);
    f("m_bGrabMove", &CGrab::m_bGrabMove, state);
    f("m_Type", &CGrab::m_Type);
}

void CGrab::Start() {
    r = gameObject().GetComponent<RigidBody>();
    c = gameObject().GetComponent<Collider>();
}

void CGrab::NullCheck() {
    // Covers a contact that arrives before Start has run; GrabCollision still gives up if there is
    // no rigid body.
    if (!r || !c) Start();
}

void CGrab::GrabCollision(Collider* collider) {
    if (!collider || grabbed || !enabled()) return;
    // During the delay only the colliders in the player's m_PrevGrabColList are refused; a
    // different block can be caught at once.
    if (Time::time() < nextGrabTime && m_player) {
        for (auto& prev : m_player->m_PrevGrabColList)
            if (prev.Get() == collider) return;
    }
    GameObject& block = collider->gameObject();
    RigidBody* blockBody = block.GetComponent<RigidBody>();
    if (block.layer != grabLayer || !blockBody) return;
    // Feet hold only once the attempt has flown; a continue puts back an attempt that has, hanging
    // as it hung, by its feet too.
    if ((m_Type == EnBody::LeftFoot || m_Type == EnBody::RightFoot) && m_player && !m_player->m_bFirstFly &&
        m_player->m_Status != CPlayer::EnStatus::RespawnGrab)
        return;
    NullCheck();
    if (!r) return;

    ConfigurableJoint* j = gameObject().AddComponent<ConfigurableJoint>();
    j->connectedBody = blockBody;
    j->anchor = collider->transform().position() - r->transform().position();
    j->xMotion = j->yMotion = ConfigurableJointMotion::Limited;
    j->zMotion = ConfigurableJointMotion::Locked;
    j->angularXMotion = j->angularYMotion = ConfigurableJointMotion::Limited;
    j->angularZMotion = ConfigurableJointMotion::Locked;
    for (JointDriveSettings* d : {&j->xDrive, &j->yDrive, &j->zDrive, &j->angularXDrive, &j->angularYZDrive}) d->positionSpring = 100.0f;
    joint = j;
    // Separate divides by the same multiplier, so massMlp must not change while the limb is
    // holding, or the original mass is not restored. The solver iterations below follow the same
    // rule.
    r->SetMass(r->mass() * massMlp);
    if (puppet) puppet->solverIterationCount *= solverIterationMlp;
    otherCollider = collider;
    // The joint holds the limb against the block, so contact between the two is switched off to
    // keep them from pushing each other apart. The collider is remembered above so that Separate
    // can switch it on again.
    if (c) Physics::IgnoreCollision(*c, *collider, true);
    // Set before the player is told, so that anything called from there already sees a completed
    // grab.
    grabbed = true;
    if (m_player) {
        m_player->KinematicHand();
        m_player->SetHitCollision(this, collider);
    }
}

void CGrab::Separate() {
    // This comes before the grabbed test, so a limb that holds nothing also gets the delay: a call
    // at 10.0 s blocks its previous colliders until 10.3 s.
    nextGrabTime = Time::time() + 0.3f;
    m_bGrabMove = false;
    if (!grabbed) return;
    // Immediate destruction means the joint is gone before the mass and the collision are
    // restored. The reference is tested first because the joint may already have been destroyed.
    if (joint) Engine::Current().DestroyImmediate(joint.Get());
    joint = nullptr;
    if (r) r->SetMass(r->mass() / massMlp);
    if (puppet) puppet->solverIterationCount /= solverIterationMlp;
    if (c && otherCollider) Physics::IgnoreCollision(*c, *otherCollider, false);
    otherCollider = nullptr;
    grabbed = false;
}
