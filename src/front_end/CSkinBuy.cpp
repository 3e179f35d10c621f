// CSkinBuy's field table.
#include "front_end/CSkinBuy.h"

#include "platform/data/FieldList.h"

// Registers the window's two answer buttons by name in the field list.
void CSkinBuy::Fields(engine::FieldList<CSkinBuy>& f) {
    f("m_YesButton", &CSkinBuy::m_YesButton)("m_NoButton", &CSkinBuy::m_NoButton);
}
