// The result screen's buttons: back to the title, retry the stage, on to the next stage.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class CParameter;

class CResultButton : public engine::Behaviour {
public:
    engine::Ref<CParameter> m_Parameter;

    void PushTitleButton();
    void PushRetryButton();
    void PushNextButton();

    void Start() override;

    static void Fields(engine::FieldList<CResultButton>& f);
};
