// Escape during a test play ends it.
#include "editor/CStageTestPlay.h"

#include "editor/EditorSession.h"
#include "platform/data/FieldList.h"
#include "platform/input/Input.h"

namespace editor {

void CStageTestPlay::Update() {
    EditorSession& session = EditorSession::Get();
    if (session.TestPlaying() && engine::Input::GetKeyDown("Escape")) session.EndTestPlay();
}

void CStageTestPlay::Fields(engine::FieldList<CStageTestPlay>&) {}

}  // namespace editor
