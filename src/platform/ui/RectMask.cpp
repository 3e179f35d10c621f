// RectMask's field table.
#include "platform/ui/RectMask.h"

#include "platform/data/FieldList.h"

namespace engine {

void RectMask::Fields(FieldList<RectMask>&) {}

}  // namespace engine
