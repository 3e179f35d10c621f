// What the stage editor keeps across scene loads: the stage being edited, the selection and the tool,
// and the catalogue entry a test play borrows. A test play loads the game scene with the edited stage;
// "Escape" there brings the editor back as it was.
#pragma once

#include <optional>
#include <string>

#include "editor/SolverVerdict.h"
#include "editor/StageModel.h"
#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"

namespace editor {

enum class Tool : int { Select = 0, GrabBlock, MovingBlock, Bumper, Goal };

struct EditorSession {
    int stage = 0;  // the stage number being edited (from 1); 0 until the editor opens
    std::optional<StageModel> model;
    int selected = -1;
    Tool tool = Tool::Select;
    SolverVerdict verdict;  // on the stage as last saved

    static EditorSession& Get();
    // Plays the edited stage in the game scene with the real character; why not, when it cannot.
    std::string StartTestPlay();
    // Puts the catalogue back and loads the editor scene.
    void EndTestPlay();
    bool TestPlaying() const { return testPlaying_; }

private:
    bool testPlaying_ = false;
    bool appended_ = false;  // the edited stage is past the catalogue's end; its entry is borrowed
    engine::TemplatePtr shelved_;
};

// Lives on the persistent "StageEditSession" object during a test play: "Escape" returns to editing.
class CStageTestPlay : public engine::Behaviour {
public:
    void Update() override;
    static void Fields(engine::FieldList<CStageTestPlay>&);
};

}  // namespace editor
