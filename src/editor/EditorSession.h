// What the stage editor keeps across scene loads: the stage being edited, the selection and the tool,
// and the progress a test play borrows. A test play loads the game scene with the edited stage;
// "Escape" there brings the editor back as it was. Whatever the test play wins (stars, unlocks) goes
// to a scratch copy of the progress, saved, if at all, to a scratch file; the player's save is
// never written by it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/SolverVerdict.h"
#include "editor/StageModel.h"
#include "game_flow/CParameter.h"
#include "game_flow/CustomSaveData.h"
#include "platform/data/AssetPtrs.h"

namespace editor {

struct EditorSession {
    int stage = 0;  // the stage number being edited (from 1); 0 until the editor opens
    std::optional<StageModel> model;
    int selected = -1;
    const PieceType* tool = nullptr;  // the piece the placing tool places; none for Select
    float viewY = 0.0f;  // the editor camera's height once scrolled (0: the scene's own)
    SolverVerdict verdict;  // on the stage as last saved
    std::string unreadable;  // why the stage's own file did not read; set, it is never written over

    static EditorSession& Get();
    // Plays the edited stage in the game scene with the real character; why not, when it cannot.
    std::string StartTestPlay();
    // Puts the catalogue and the save record back and loads the editor scene.
    void EndTestPlay();
    bool TestPlaying() const { return testPlaying_; }

    static constexpr const char* kScratchSaveFile = "stage_editor_test_play.json";  // in the data folder

private:
    // Swaps the save singleton's record and file for a scratch copy (and back).
    void BorrowSave();
    void ReturnSave();

    bool testPlaying_ = false;
    std::vector<CParameter::StageData> shelvedStages_;  // the catalogue as it was before the test play
    std::optional<CustomSaveData> shelvedRecord_;
    std::string shelvedSavePath_;
    bool borrowedSave_ = false;
};

}  // namespace editor
