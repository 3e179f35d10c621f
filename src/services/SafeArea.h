// Stretches a panel over the screen's safe area (clear of notches and rounded corners) by setting
// its anchors, once, when it is created.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/RectTransform.h"

class SafeArea : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> m_Panel;

    void Awake() override;

    static void Fields(engine::FieldList<SafeArea>& f);
};
