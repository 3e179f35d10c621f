// The on-screen log's window: one for the run (a later copy removes its own object), shown and
// hidden with F2 by switching its canvas, so the log text keeps collecting while it is hidden.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class LogPanel : public engine::Behaviour {
public:
    static inline engine::Ref<LogPanel> instance;

    void Awake() override;
    void Update() override;

    static void Fields(engine::FieldList<LogPanel>&);
};
