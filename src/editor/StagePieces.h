// The pieces the stage editor places, one row each: its tool, its key, its template and how it is
// told in a stage file. Stage files hold pieces as instances of the templates in templates/stage/.
#pragma once

#include <span>
#include <string>

#include "platform/data/Codec.h"
#include "platform/storage/JsonReader.h"

namespace editor {

enum class PieceKind { GrabBlock, MovingBlock, Bumper, Goal, Other };

struct PieceType {
    PieceKind kind;
    const char* label;         // on its tool's button and in the keys' help: "Block"
    const char* tool;          // the tool's name on the panel: "Grab block"
    const char* key;           // the key that picks the tool
    const char* templatePath;  // what a placed piece is an instance of
    const char* namePrefix;    // new pieces are named prefix and number: "block1"
    const char* marker;        // the component that makes an object this kind (a goal is also a block:
                               // the last row whose marker an object has is its kind)
    bool onePerStage;          // a second one is refused
};

// The rows, in the toolbar's order (tool number 1 is the first row; 0 is Select).
std::span<const PieceType> PieceTypes();
const PieceType* TypeOf(PieceKind kind);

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

// An object of a stage file as the game builds it: its template applied (quietly: the loader names
// a missing one when the stage is played).
engine::Json Expanded(const engine::Json& object);

// The kind of a top-level child of a stage template ("wall" and "floor" are Other).
PieceKind KindOf(const engine::Json& child);

// A new piece at (x, y) on the play plane, named `name`.
engine::Json MakePiece(PieceKind kind, const std::string& name, float x, float y);

// A plain piece (every member written out) as an instance of its kind's template, or as it is when
// the template cannot give it back.
engine::Json AsInstance(const engine::Json& piece);
// A stage's pieces, at any depth, as instances of their templates; instances stay as they are.
engine::Json WithInstances(engine::Json stage);

}  // namespace editor
