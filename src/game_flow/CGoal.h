// The goal: a holding limb entering it wins the attempt; it also knows whether the main camera drew it.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"

class CGameManager;

class CGoal : public engine::Behaviour {
public:
    bool m_bGoal = false;
    engine::Ref<CGameManager> m_GameManager;
    engine::TemplatePtr m_SuccessEffect;
    engine::Ref<engine::GameObject> m_InstanceEffect;
    bool m_bDisp = false;  // the main camera drew the goal in the latest drawn frame

    bool IsDisplay() const { return m_bDisp; }

    void Start() override;
    // Cleared after every per-frame update, so that all of them read the flag of the last drawing.
    void LateUpdate() override { m_bDisp = false; }
    void OnWillRenderObject() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Fields(engine::FieldList<CGoal>& f);
};
