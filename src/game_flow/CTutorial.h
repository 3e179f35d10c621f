// The tutorial switch: its children are the tutorials, by index.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class CTutorial : public engine::Behaviour {
public:
    void TutorialActive(int index, bool enable);
    static void Fields(engine::FieldList<CTutorial>&);
};
