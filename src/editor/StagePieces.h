// The pieces the stage editor places, as stage-template data in the shape the stage files use.
#pragma once

#include <string>

#include "platform/data/Codec.h"
#include "platform/storage/JsonReader.h"

namespace editor {

enum class PieceKind { GrabBlock, MovingBlock, Bumper, Goal, Other };

// A member of a stage file's object as the game would take it, or the fallback when the object or
// the member is missing or of the wrong type: a hand-edited file must not stop the editor. Enums
// read by name or, in older files, by number, and come back as names.
std::string TextOr(const engine::Json& object, const char* key, const std::string& fallback);
float NumberOr(const engine::Json& object, const char* key, float fallback);
template <class E>
std::string EnumNameOr(const engine::Json& object, const char* key, const std::string& fallback) {
    if (!object.is_object() || !object.contains(key)) return fallback;
    E value{};
    engine::LoadContext quiet;
    std::string why;
    if (!engine::Codec<E>::Read(object[key], value, quiet, why)) return fallback;
    const engine::Json name = engine::Codec<E>::Write(value, engine::WriteStyle::File);
    return name.is_string() ? name.get<std::string>() : fallback;
}

// The kind of a top-level child of a stage template ("wall" and "floor" are Other).
PieceKind KindOf(const engine::Json& child);
// The prefix of the names given to new pieces of a kind ("block", "mover", "bumper", "goal").
const char* NamePrefix(PieceKind kind);

// A new piece at (x, y) on the play plane, named `name`.
engine::Json MakePiece(PieceKind kind, const std::string& name, float x, float y);

}  // namespace editor
