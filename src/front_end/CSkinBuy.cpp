// CSkinBuy's field table.
#include "front_end/CSkinBuy.h"

#include "platform/data/FieldList.h"

void CSkinBuy::Fields(engine::FieldList<CSkinBuy>& f) {
    f("m_YesButton", &CSkinBuy::m_YesButton)("m_NoButton", &CSkinBuy::m_NoButton)("m_OkButton", &CSkinBuy::m_OkButton)(
        "m_Face", &CSkinBuy::m_Face)("m_Price", &CSkinBuy::m_Price)("m_Question", &CSkinBuy::m_Question)(
        "m_BuyQuestion", &CSkinBuy::m_BuyQuestion)("m_ShortQuestion", &CSkinBuy::m_ShortQuestion);
}
