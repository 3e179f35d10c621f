// CViewIcon's field table.
#include "game_flow/CViewIcon.h"

#include "platform/data/FieldList.h"

// Registers the icon's button image, view sprites and current mode under their field names.
void CViewIcon::Fields(engine::FieldList<CViewIcon>& f) {
    f("m_BtnImage", &CViewIcon::m_BtnImage);
    f("m_ViewImage", &CViewIcon::m_ViewImage);
    f("m_ViewMode", &CViewIcon::m_ViewMode);
}
