// Reading the game: the result, the player, its grabbing limbs and the stage's blocks, from the
// objects themselves (the values the state dump would hold, without writing every field of every
// object).
#include "Outcome.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/data/ComponentRegistry.h"

namespace {
using nlohmann::json;

// The first component of the object registered under `type`.
const engine::Component* Component(const engine::GameObject& object, const char* type) {
    for (const auto& c : object.components()) {
        // Find() can give null for a component, hence the check before the name is read.
        const engine::ComponentType* t = engine::ComponentRegistry::Find(*c);
        if (t && t->name == type) return c.get();
    }
    return nullptr;
}

// A component's fields as the state dump writes them.
json Fields(const engine::Component& c) { return engine::ComponentRegistry::Find(c)->write(c); }

glm::vec2 Position(const engine::GameObject& object) {
    const engine::Vec3 p = object.transform().position();
    return {p.x, p.y};
}

// The objects in the order the state dump lists them.
void Walk(const engine::GameObject& o, bool parentMoves, Outcome& out, int& hands) {
    const std::string path = o.Path();
    // Returning here drops the wall and everything below it, so neither shows up among the blocks
    // or the grabbing limbs.
    if (path.rfind("/StageObject/", 0) == 0 && path.find("/wall") != std::string::npos) return;
    const bool moves = Component(o, "CBlockMove") != nullptr;
    if (path == "/Player")
        if (const engine::Component* p = Component(o, "CPlayer")) {
            const json f = Fields(*p);
            out.playerStatus = f["m_Status"].get<int>();
            out.operations = f["m_OperationCount"].get<int>();
        }
    if (path == "/GameManager")
        if (const engine::Component* gm = Component(o, "CGameManager")) out.resultStatus = Fields(*gm)["m_ResultStatus"].get<int>();
    if (const engine::Component* grab = Component(o, "CGrab")) {
        const json f = Fields(*grab);
        const int type = f["m_Type"].get<int>();
        if (type == 0 || type == 1) {
            // Only a sum at this point; Of() divides it by the count in `hands` once every scene
            // has been walked.
            out.hands += Position(o);
            ++hands;
        }
        if (type == 4) out.hips = Position(o);
        // The string check comes first because get<std::string>() throws on any other JSON type.
        // Two limbs on one block add its path twice, and Of() removes the repeat.
        if (f["grabbed"].get<bool>() && f["otherCollider"].is_string()) out.held.push_back(f["otherCollider"].get<std::string>());
    }
    if (Component(o, "CBlock")) out.blocks.push_back({path, Position(o), Component(o, "CGoal") != nullptr, moves || parentMoves});
    // Passes on the object's own mover only, not parentMoves, so a block counts as moving through
    // its direct parent but not through a grandparent.
    for (int i = 0; i < o.transform().childCount(); ++i) Walk(o.transform().GetChild(i)->gameObject(), moves, out, hands);
}
}  // namespace

// Since Of() sorts `held` and drops repeats, the same blocks give the same key whichever limb
// holds them: "/a" and "/b" give "/a;/b;". Holding nothing gives an empty key.
std::string Outcome::HoldKey() const {
    std::string key;
    for (const std::string& h : held) key += h + ";";
    return key;
}

// Uses the first goal block in walk order. A stage without one gives 0, so the distance then has
// no say in PersonModel::Value().
float Outcome::GoalDistance() const {
    for (const StageBlock& b : blocks)
        if (b.goal) return glm::length(b.position - hands);
    return 0.0f;
}

// Adds up one Outcome over all loaded scenes and the persistent one, and only then finishes the
// values that need the whole walk: the mean of the hands, the held list and the result status.
Outcome Outcome::Of(const engine::Engine& engine) {
    Outcome out;
    out.valid = true;
    int hands = 0;
    const auto walk = [&](const engine::Scene& s) {
        for (int i = 0; i < s.rootCount(); ++i) Walk(*s.GetRoot(i), false, out, hands);
    };
    for (const auto& s : engine.LoadedScenes()) {
        out.result |= s->name == "B_Result";
        walk(*s);
    }
    walk(const_cast<engine::Engine&>(engine).PersistentScene());
    // With no hand found the sum stays at zero and the division is skipped.
    if (hands > 0) out.hands /= static_cast<float>(hands);
    // std::unique only removes neighbouring repeats, so the sort has to come first.
    std::sort(out.held.begin(), out.held.end());
    out.held.erase(std::unique(out.held.begin(), out.held.end()), out.held.end());
    // The walk reads the manager's status whether or not the attempt has ended; without the result
    // scene it is put back to -1.
    if (!out.result) out.resultStatus = -1;
    return out;
}

// Each block is an array read back by position in FromJson(): path, x, y, goal, moving. A change
// of order or a new field has to be made in both.
json Outcome::ToJson() const {
    json blockList = json::array();
    for (const StageBlock& b : blocks) blockList.push_back({b.path, b.position.x, b.position.y, b.goal, b.moving});
    return {{"valid", valid},   {"frame", frame}, {"result", result}, {"resultStatus", resultStatus}, {"playerStatus", playerStatus},
            {"operations", operations}, {"held", held}, {"hands", {hands.x, hands.y}}, {"hips", {hips.x, hips.y}},
            {"blocks", blockList}};
}

// Anything that is not an object marked valid becomes a default Outcome, with valid false. Past
// that check every key ToJson() writes must be present, as the reads have no fallback.
Outcome Outcome::FromJson(const json& j) {
    Outcome out;
    if (!j.is_object() || !j.value("valid", false)) return out;
    out.valid = true;
    out.frame = j["frame"].get<int>();
    out.result = j["result"].get<bool>();
    out.resultStatus = j["resultStatus"].get<int>();
    out.playerStatus = j["playerStatus"].get<int>();
    out.operations = j["operations"].get<int>();
    out.held = j["held"].get<std::vector<std::string>>();
    out.hands = {j["hands"][0].get<float>(), j["hands"][1].get<float>()};
    out.hips = {j["hips"][0].get<float>(), j["hips"][1].get<float>()};
    for (const json& b : j["blocks"])
        out.blocks.push_back({b[0].get<std::string>(), {b[1].get<float>(), b[2].get<float>()}, b[3].get<bool>(), b[4].get<bool>()});
    return out;
}
