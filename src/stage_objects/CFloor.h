// A floor: touching it after a launch with nothing held ends the attempt as failed, and so does
// falling below its level (past its edge, or kicked off the stage), which would otherwise never end.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/physics/Collider.h"

class CPlayer;

class CFloor : public engine::Behaviour {
public:
    engine::Ref<CPlayer> m_Player;
    float m_FallMargin = 1.0f;  // world units below the floor's top at which the character has fallen off
    void Start() override;
    void FixedUpdate() override;
    // World height of the floor's top: its box collider's upper face.
    float Level() const;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    static void Fields(engine::FieldList<CFloor>& f);
};
