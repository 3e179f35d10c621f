// Builds one stage button per stage under its own object, faces used in turn.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Assets.h"
#include "platform/data/FieldList.h"

class CStageButtonCreater : public engine::Behaviour {
public:
    engine::TemplatePtr m_ButtonTemplate;
    std::vector<engine::SpritePtr> m_ButtonImage;  // at least one

    void CreateStageButton(int no);

    static void Fields(engine::FieldList<CStageButtonCreater>& f) {
        f("m_ButtonTemplate", &CStageButtonCreater::m_ButtonTemplate)("m_ButtonImage", &CStageButtonCreater::m_ButtonImage);
    }
};
