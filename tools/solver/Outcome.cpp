// Reading the dump: the result, the player, its grabbing limbs and the stage's blocks.
#include "Outcome.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace {
using nlohmann::json;

const json* Component(const json& object, const char* type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return &c["fields"];
    return nullptr;
}

glm::vec2 Position(const json& object) { return {object["position"][0].get<float>(), object["position"][1].get<float>()}; }

void Walk(const json& objects, bool parentMoves, Outcome& out, int& hands) {
    for (const json& o : objects) {
        const std::string path = o["path"].get<std::string>();
        if (path.rfind("/StageObject/", 0) == 0 && path.find("/wall") != std::string::npos) continue;
        const bool moves = Component(o, "CBlockMove") != nullptr;
        if (path == "/Player")
            if (const json* p = Component(o, "CPlayer")) {
                out.playerStatus = (*p)["m_Status"].get<int>();
                out.operations = (*p)["m_OperationCount"].get<int>();
            }
        if (path == "/GameManager")
            if (const json* gm = Component(o, "CGameManager")) out.resultStatus = (*gm)["m_ResultStatus"].get<int>();
        if (const json* grab = Component(o, "CGrab")) {
            const int type = (*grab)["m_Type"].get<int>();
            if (type == 0 || type == 1) {
                out.hands += Position(o);
                ++hands;
            }
            if (type == 4) out.hips = Position(o);
            if ((*grab)["grabbed"].get<bool>() && (*grab)["otherCollider"].is_string())
                out.held.push_back((*grab)["otherCollider"].get<std::string>());
        }
        if (Component(o, "CBlock"))
            out.blocks.push_back({path, Position(o), Component(o, "CGoal") != nullptr, moves || parentMoves});
        Walk(o["children"], moves, out, hands);
    }
}
}  // namespace

std::string Outcome::HoldKey() const {
    std::string key;
    for (const std::string& h : held) key += h + ";";
    return key;
}

float Outcome::GoalDistance() const {
    for (const StageBlock& b : blocks)
        if (b.goal) return glm::length(b.position - hands);
    return 0.0f;
}

Outcome Outcome::FromDump(const json& dump) {
    Outcome out;
    if (!dump.is_object() || !dump.contains("objects")) return out;
    out.valid = true;
    for (const json& s : dump["scenes"]) out.result |= s == "B_Result";
    int hands = 0;
    Walk(dump["objects"], false, out, hands);
    if (hands > 0) out.hands /= static_cast<float>(hands);
    std::sort(out.held.begin(), out.held.end());
    out.held.erase(std::unique(out.held.begin(), out.held.end()), out.held.end());
    if (!out.result) out.resultStatus = -1;
    return out;
}

json Outcome::ToJson() const {
    json blockList = json::array();
    for (const StageBlock& b : blocks) blockList.push_back({b.path, b.position.x, b.position.y, b.goal, b.moving});
    return {{"valid", valid},   {"frame", frame}, {"result", result}, {"resultStatus", resultStatus}, {"playerStatus", playerStatus},
            {"operations", operations}, {"held", held}, {"hands", {hands.x, hands.y}}, {"hips", {hips.x, hips.y}},
            {"blocks", blockList}};
}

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
