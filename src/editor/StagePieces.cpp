// The piece table and stage pieces as template instances. The templates hold what makes a piece:
// kinematic boxes on the grab layer that are their grab trigger alone (the character passes through a
// block it does not hold, so a launch straight up from under one carries past it), a solid bumper,
// the goal, and a block that moves by its own mover.
#include "editor/StagePieces.h"

#include "platform/data/TemplateInstance.h"

namespace editor {

using engine::Json;

namespace {

constexpr PieceType kPieceTypes[] = {
    {PieceKind::GrabBlock, "Block", "Grab block", "2", "templates/stage/block", "block", "CBlock", false},
    {PieceKind::MovingBlock, "Mover", "Moving block", "3", "templates/stage/mover", "mover", "CBlockMove", false},
    {PieceKind::Bumper, "Bumper", "Bumper", "4", "templates/stage/bumper", "bumper", "CBlockReflect", false},
    {PieceKind::Goal, "Goal", "Goal", "5", "templates/stage/goal", "goal", "CGoal", true},
};

// The array is looked up only after contains has found it, because operator[] on a const object
// cannot add a missing key. A child without a components array simply has no components.
bool HasComponent(const Json& object, const char* type) {
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) return false;
    for (const Json& c : object["components"])
        if (TextOr(c, "type", "") == type) return true;
    return false;
}

}  // namespace

std::span<const PieceType> PieceTypes() { return kPieceTypes; }

const PieceType* TypeOf(PieceKind kind) {
    for (const PieceType& t : kPieceTypes)
        if (t.kind == kind) return &t;
    return nullptr;
}

std::string TextOr(const Json& object, const char* key, const std::string& fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Integers count as numbers too, so a file may hold 2 where the code wants 2.0.
float NumberOr(const Json& object, const char* key, float fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

Json Expanded(const Json& object) {
    engine::LoadContext quiet;
    quiet.strict = false;
    return engine::TemplateInstance::Expand(object, quiet);
}

PieceKind KindOf(const Json& child) {
    const Json object = Expanded(child);
    for (auto t = std::rbegin(kPieceTypes); t != std::rend(kPieceTypes); ++t)
        if (HasComponent(object, t->marker)) return t->kind;
    return PieceKind::Other;
}

Json MakePiece(PieceKind kind, const std::string& name, float x, float y) {
    Json piece{{"name", name}};
    if (const PieceType* type = TypeOf(kind)) piece[engine::TemplateInstance::kMember] = type->templatePath;
    piece["position"] = Json::array({x, y, 0.0});
    return piece;
}

Json AsInstance(const Json& piece) {
    const PieceType* type = TypeOf(KindOf(piece));
    if (!type || !engine::TemplateInstance::NameOf(piece).empty()) return piece;
    engine::LoadContext quiet;
    quiet.strict = false;
    return engine::TemplateInstance::Difference(piece, type->templatePath, quiet).value_or(piece);
}

Json WithInstances(Json stage) {
    if (!stage.is_object() || !stage.contains("children") || !stage["children"].is_array()) return stage;
    for (Json& child : stage["children"]) child = WithInstances(AsInstance(child));
    return stage;
}

}  // namespace editor
