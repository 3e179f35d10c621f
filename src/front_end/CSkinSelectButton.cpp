// CSkinSelectButton's field table.
#include "front_end/CSkinSelectButton.h"

#include "front_end/CSkinButtonCreater.h"
#include "front_end/CTitlePlayer.h"
#include "platform/data/FieldList.h"

void CSkinSelectButton::Fields(engine::FieldList<CSkinSelectButton>& f) {
    f("m_TitlePlayer", &CSkinSelectButton::m_TitlePlayer);
    f("m_SkinNo", &CSkinSelectButton::m_SkinNo);
    f("m_Button", &CSkinSelectButton::m_Button);
    f("m_Lock", &CSkinSelectButton::m_Lock);
    f("m_CostText", &CSkinSelectButton::m_CostText);
    f("m_Creater", &CSkinSelectButton::m_Creater);
    f("m_Cost", &CSkinSelectButton::m_Cost);
}
