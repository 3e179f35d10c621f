// GrabList's field table.
#include "player/GrabList.h"

#include "platform/data/FieldList.h"

// Ties the key m_GrabList to the list of grabbing limbs.
void GrabList::Fields(engine::FieldList<GrabList>& f) {
    f("m_GrabList", &GrabList::m_GrabList);
}
