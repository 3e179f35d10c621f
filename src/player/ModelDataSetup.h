// The character's skins: one template per skin, swapped into the character's holders.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Assets.h"
#include "platform/data/FieldList.h"

class ModelDataSetup : public engine::Behaviour {
public:
    std::vector<engine::TemplatePtr> m_ModelDataList;  // index = skin number
    int32_t m_UseIndex = 0;
    engine::Ref<engine::GameObject> m_PlayerObj;  // holder of the animated target
    engine::Ref<engine::GameObject> m_PuppetObj;  // holder of the puppet

    static void Fields(engine::FieldList<ModelDataSetup>& f) {
        f("m_ModelDataList", &ModelDataSetup::m_ModelDataList)("m_UseIndex", &ModelDataSetup::m_UseIndex)(
            "m_PlayerObj", &ModelDataSetup::m_PlayerObj)("m_PuppetObj", &ModelDataSetup::m_PuppetObj);
    }
};
