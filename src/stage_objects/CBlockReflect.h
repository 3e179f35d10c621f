// A bumper: kicks the character away, mirrored about its surface and at most 60 degrees off it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

class CPlayer;

class CBlockReflect : public engine::Behaviour {
public:
    engine::Ref<CPlayer> m_Player;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // The kick direction for a character arriving from `from` onto a surface with normal `normal`
    // (both in the x-y plane; need not be unit length).
    static engine::Vec3 KickDirection(engine::Vec3 from, engine::Vec3 normal);
    static void Fields(engine::FieldList<CBlockReflect>& f);
};
