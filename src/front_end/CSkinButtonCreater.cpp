// CSkinButtonCreater's field table.
#include "front_end/CSkinButtonCreater.h"

#include "platform/data/FieldList.h"

void SkinButton::Fields(engine::FieldList<SkinButton>& f) {
    f("buttonImage", &SkinButton::buttonImage);
    f("skinCost", &SkinButton::skinCost);
}

void CSkinButtonCreater::Fields(engine::FieldList<CSkinButtonCreater>& f) {
    f("m_ButtonTemplate", &CSkinButtonCreater::m_ButtonTemplate);
    f("m_ButtonImage", &CSkinButtonCreater::m_ButtonImage);
    f("m_SkinBuy", &CSkinButtonCreater::m_SkinBuy);
}
