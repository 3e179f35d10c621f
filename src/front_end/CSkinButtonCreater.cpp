// CSkinButtonCreater's field table.
#include "front_end/CSkinButtonCreater.h"

#include "platform/data/FieldList.h"

// Registers the members of a shop entry and of the component that holds the list of entries, each
// under its name as a string.
void SkinButton::Fields(engine::FieldList<SkinButton>& f) {
    f("buttonImage", &SkinButton::buttonImage)("skinCost", &SkinButton::skinCost);
}

void CSkinButtonCreater::Fields(engine::FieldList<CSkinButtonCreater>& f) {
    f("m_ButtonTemplate", &CSkinButtonCreater::m_ButtonTemplate)("m_ButtonImage", &CSkinButtonCreater::m_ButtonImage)(
        "m_SkinBuy", &CSkinButtonCreater::m_SkinBuy);
}
