// What the editor draws over the stage to help the designer: the grid, each mover's path and a
// frame round the chosen piece. Plain meshes, added to the view's data after the pieces (so a
// piece's index is still its child's).
#pragma once

#include "editor/StageModel.h"
#include "platform/storage/JsonFwd.h"

namespace editor {

// The grid lines and the movers' paths, as top-level objects of the view.
engine::Json OverlayObjects(const StageModel& model, float gridStep);
// A frame for the chosen piece, as a child of its view object (it moves with the piece).
engine::Json SelectionFrame();

}  // namespace editor
