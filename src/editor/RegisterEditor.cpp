// The authoring scene's controller and the test play's keeper: by name.
#include "editor/RegisterEditor.h"

#include "editor/CStageCreater.h"
#include "editor/CStageTestPlay.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

// Makes the editor's two components known to the registry under the names given here, and binds
// CStageCreater's two click handlers by name, so the strings must match those the scene data uses.
void RegisterEditorComponents() {
    engine::ComponentRegistry::Register<CStageCreater>("CStageCreater");
    engine::ComponentRegistry::Register<editor::CStageTestPlay>("CStageTestPlay");
    engine::BindableMethods::Add("CStageCreater", "ClickTool", &CStageCreater::ClickTool);
    engine::BindableMethods::Add("CStageCreater", "ClickAction", &CStageCreater::ClickAction);
}
