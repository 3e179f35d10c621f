// The stage authoring scene's switch: R reloads the scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/FieldList.h"

class CPlayer;

class CStageCreater : public engine::Behaviour {
public:
    engine::Ref<CPlayer> m_Player;

    void Start() override;
    void Update() override;

    static void Fields(engine::FieldList<CStageCreater>& f);
};
