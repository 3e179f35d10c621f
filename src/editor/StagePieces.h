// The pieces the stage editor places, as stage-template data in the shape the stage files use.
#pragma once

#include <string>

#include "platform/storage/JsonReader.h"

namespace editor {

enum class PieceKind { GrabBlock, MovingBlock, Bumper, Goal, Other };

// The kind of a top-level child of a stage template ("wall" and "floor" are Other).
PieceKind KindOf(const engine::Json& child);
// The prefix of the names given to new pieces of a kind ("block", "mover", "bumper", "goal").
const char* NamePrefix(PieceKind kind);

// A new piece at (x, y) on the play plane, named `name`.
engine::Json MakePiece(PieceKind kind, const std::string& name, float x, float y);

}  // namespace editor
