// A grab block: decides whether a touching limb may take hold, records the respawn point, marks the
// goal, and asks the player to pull towards it when the torso bumps into it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"

class CPlayer;
class CBlockMove;

class CBlock : public engine::Behaviour {
public:
    engine::Ref<CPlayer> m_Player;
    engine::Ref<engine::BoxCollider> m_BoxCollision;
    bool m_bMove = false;
    engine::Vec3 m_DefaultPos{0.0f};  // world: the respawn point
    engine::Ref<CBlockMove> m_Move;

    void GrabCheck(engine::Collider& other);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

    static void Fields(engine::FieldList<CBlock>& f);
};
