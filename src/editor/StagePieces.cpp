// Stage pieces as template data: kinematic boxes on the grab layer that are their grab trigger alone
// (the character passes through a block it does not hold, so a launch straight up from under one
// carries past it), a solid bumper, the goal, and a block that moves by its own mover.
#include "editor/StagePieces.h"

namespace editor {

using engine::Json;

namespace {

// Builds and reads the JSON of a stage's top-level children. MakePiece works in layers: Box gives
// the visible kinematic body, Grabbable adds the trigger, the CBlock component and the layer, and
// the kind's own component goes on last. KindOf goes the other way and tells a piece by its
// components alone, so what MakePiece appends and what KindOf looks for must stay in step. Nothing
// here keeps state between calls.
constexpr int kGrabLayer = 8;

// The array is looked up only after contains has found it, because operator[] on a const object
// cannot add a missing key. A child without a components array simply has no components.
bool HasComponent(const Json& object, const char* type) {
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) return false;
    for (const Json& c : object["components"])
        if (TextOr(c, "type", "") == type) return true;
    return false;
}

Json Box(const std::string& name, float x, float y, Json scale, Json color) {
    return Json{{"name", name},
                {"position", Json::array({x, y, 0.0})},
                {"scale", std::move(scale)},
                {"components", Json::array({Json{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"color", std::move(color)}},
                                            Json{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}})}};
}

// Needs a box that already has its components array, as Box makes it; the new entries go after the
// renderer and the rigidbody.
Json Grabbable(Json box) {
    box["components"].push_back(Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Json::array({1.2, 1.6, 1.4})}});
    box["components"].push_back(Json{{"type", "CBlock"}});
    box["layer"] = kGrabLayer;
    return box;
}

}  // namespace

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

// The order matters because pieces share components: a goal and a mover both carry CBlock as well,
// so testing CBlock first would report either as a plain grab block. It is therefore the last
// test.
PieceKind KindOf(const Json& child) {
    if (HasComponent(child, "CGoal")) return PieceKind::Goal;
    if (HasComponent(child, "CBlockReflect")) return PieceKind::Bumper;
    if (HasComponent(child, "CBlockMove")) return PieceKind::MovingBlock;
    if (HasComponent(child, "CBlock")) return PieceKind::GrabBlock;
    return PieceKind::Other;
}

const char* NamePrefix(PieceKind kind) {
    switch (kind) {
        case PieceKind::GrabBlock: return "block";
        case PieceKind::MovingBlock: return "mover";
        case PieceKind::Bumper: return "bumper";
        case PieceKind::Goal: return "goal";
        case PieceKind::Other: break;
    }
    return "piece";
}

Json MakePiece(PieceKind kind, const std::string& name, float x, float y) {
    const Json blockScale = Json::array({1.5, 0.5, 1.0});
    switch (kind) {
        case PieceKind::GrabBlock:
            return Grabbable(Box(name, x, y, blockScale, Json::array({0.85, 0.55, 0.3, 1})));
        case PieceKind::MovingBlock: {
            Json block = Grabbable(Box(name, x, y, blockScale, Json::array({0.3, 0.75, 0.6, 1})));
            // These are the defaults of MoverSettings; the circle radius and the rotation
            // direction are left out.
            block["components"].push_back(Json{{"type", "CBlockMove"},
                                               {"m_MoveType", "Horizontal"},
                                               {"m_MoveSpeed", 2.4},
                                               {"m_StraightMin", -2.0},
                                               {"m_StraightMax", 2.0}});
            return block;
        }
        case PieceKind::Bumper:
            return [&] {
                // A bumper skips Grabbable: its collider is no trigger and it stays off the grab
                // layer.
                Json b = Box(name, x, y, Json::array({3.0, 0.5, 1.0}), Json::array({0.92, 0.92, 0.95, 1}));
                b["components"].push_back(Json{{"type", "BoxCollider"}});
                b["components"].push_back(Json{{"type", "CBlockReflect"}});
                return b;
            }();
        case PieceKind::Goal: {
            Json goal = Grabbable(Box(name, x, y, Json::array({1.5, 1.5, 1.0}), Json::array({1.0, 0.85, 0.2, 1})));
            goal["components"].push_back(Json{{"type", "CGoal"}, {"m_SuccessEffect", "templates/effects/goal_burst"}});
            return goal;
        }
        case PieceKind::Other: break;
    }
    // Without components this object reads back as Other in KindOf.
    return Json{{"name", name}, {"position", Json::array({x, y, 0.0})}};
}

}  // namespace editor
