// The stage authoring scene's controller: the stage editor, and R to reload the scene.
#pragma once

#include "editor/StageEditor.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class CPlayer;

class CStageCreater : public engine::Behaviour {
public:
    engine::Ref<CPlayer> m_Player;

    void Start() override;
    void Update() override;

    // The toolbar: a tool by its number (0 Select, then the piece table's rows), an action by its number (editor::Action).
    void ClickTool(int tool);
    void ClickAction(int action);

    static void Fields(engine::FieldList<CStageCreater>& f);

private:
    editor::StageEditor m_Editor;
};
