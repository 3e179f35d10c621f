// One stage button: its number, its stars, pressable when the stage is unlocked (a lock badge, its
// child 2 when it has one, shows otherwise); a press makes the stage current and starts the game scene.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CParameter;

class CStageSelectBlock : public engine::Behaviour {
public:
    int32_t m_StageNo = 0;  // shown, from 1
    bool m_Play = false;    // selectable
    int32_t m_StarNum = 0;
    std::vector<engine::Ref<engine::Image>> m_Star;  // first, second, third
    engine::Ref<CParameter> m_Parameter;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Text> m_TextPro;

    void Init(CParameter* parameter, int no);
    void UpdateUnlock();
    void ClickStage();

    static void Fields(engine::FieldList<CStageSelectBlock>& f);
};
