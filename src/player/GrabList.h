// The puppet's grabbing limbs, in the order left hand, right hand, left foot, right foot (then others).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "player/CGrab.h"

class GrabList : public engine::Behaviour {
public:
    std::vector<engine::Ref<CGrab>> m_GrabList;
    static void Fields(engine::FieldList<GrabList>& f);
};
