// Builds one stage button per stage under its own object, faces used in turn.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"

class CStageButtonCreater : public engine::Behaviour {
public:
    engine::TemplatePtr m_ButtonTemplate;
    std::vector<engine::SpritePtr> m_ButtonImage;  // at least one

    void CreateStageButton(int no);

    static void Fields(engine::FieldList<CStageButtonCreater>& f);
};
