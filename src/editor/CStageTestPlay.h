// Lives on the persistent "StageEditSession" object during a test play: "Escape" returns to editing.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace editor {

class CStageTestPlay : public engine::Behaviour {
public:
    void Update() override;
    static void Fields(engine::FieldList<CStageTestPlay>&);
};

}  // namespace editor
