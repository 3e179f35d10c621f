// CViewIcon's field table.
#include "game_flow/CViewIcon.h"

#include "platform/data/FieldList.h"

// Binds the two image members and the mode flag to their field names.
void CViewIcon::Fields(engine::FieldList<CViewIcon>& f) {
    f("m_BtnImage", &CViewIcon::m_BtnImage)("m_ViewImage", &CViewIcon::m_ViewImage)("m_ViewMode", &CViewIcon::m_ViewMode);
}
