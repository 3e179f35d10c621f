// The yes/no purchase window of the skin shop: the two answers are handed to it as listeners.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"

class CSkinBuy : public engine::Behaviour {
public:
    engine::Ref<engine::Button> m_YesButton, m_NoButton;

    void AddListener(std::function<void()> yesEvent, std::function<void()> noEvent);
    // Removes every listener added at run time from both buttons.
    void RemoveListener();

    static void Fields(engine::FieldList<CSkinBuy>& f);
};
