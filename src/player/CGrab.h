// A grabbing limb of the puppet: joins the limb to a touched block, and lets go.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/puppet/Puppet.h"

// Keeps one limb's grab state and offers the calls that take and release a hold. CPlayer reads
// grabbed and m_bGrabMove straight from its limbs, and calls Separate on them at launch and in
// Init without first testing for a hold.
class CPlayer;

class CGrab : public engine::Behaviour {
public:
    // BuildCharacter appends the limbs in this order, and the names given below the class follow
    // it too.
    enum class EnBody : int32_t { LeftHand = 0, RightHand = 1, LeftFoot = 2, RightFoot = 3, Hips = 4 };

    engine::Ref<engine::Puppet> puppet;
    int32_t grabLayer = 8;  // the layer a block must be on
    engine::Ref<CPlayer> m_player;
    bool grabbed = false;
    engine::Ref<engine::RigidBody> r;
    engine::Ref<engine::Collider> c;
    engine::Ref<engine::Collider> otherCollider;
    engine::Ref<engine::ConfigurableJoint> joint;
    float nextGrabTime = 0.0f;  // game seconds
    static constexpr float massMlp = 5.0f;
    static constexpr int solverIterationMlp = 10;
    // While set, CPlayer::Update moves a grabbing player along with this limb's recorded block.
    bool m_bGrabMove = false;
    EnBody m_Type = EnBody::LeftHand;

    void GrabCollision(engine::Collider* collider);
    void Separate();
    bool GrabNow() const { return grabbed; }
    bool IsGrabBlockMove() const { return m_bGrabMove; }
    void SetGrabBlockMove(bool move) { m_bGrabMove = move; }

    void Start() override;

    static void Fields(engine::FieldList<CGrab>& f);

private:
    void NullCheck();
};

ENGINE_ENUM_NAMES(CGrab::EnBody, "LeftHand", "RightHand", "LeftFoot", "RightFoot", "Hips")
