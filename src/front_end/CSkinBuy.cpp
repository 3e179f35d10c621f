// CSkinBuy's field table.
#include "front_end/CSkinBuy.h"

#include "platform/data/FieldList.h"

void CSkinBuy::Fields(engine::FieldList<CSkinBuy>& f) {
    f("m_YesButton", &CSkinBuy::m_YesButton);
    f("m_NoButton", &CSkinBuy::m_NoButton);
    f("m_OkButton", &CSkinBuy::m_OkButton);
    f("m_Face", &CSkinBuy::m_Face);
    f("m_Price", &CSkinBuy::m_Price);
    f("m_Question", &CSkinBuy::m_Question);
    f("m_BuyQuestion", &CSkinBuy::m_BuyQuestion);
    f("m_ShortQuestion", &CSkinBuy::m_ShortQuestion);
}
