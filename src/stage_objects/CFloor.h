// A floor: touching it after a launch with nothing held ends the attempt as failed.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/FieldList.h"

class CPlayer;

class CFloor : public engine::Behaviour {
public:
    engine::Ref<CPlayer> m_Player;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    static void Fields(engine::FieldList<CFloor>& f);
};
