// Clips its children to its own rectangle: what lies outside is neither drawn nor touched.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace engine {

class RectMask : public Behaviour {
public:
    static void Fields(FieldList<RectMask>&);
};

}  // namespace engine
