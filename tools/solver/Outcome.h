// What a played script left behind: what the harness's state dump shows of it.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

struct StageBlock {
    std::string path;   // the block's object path in the dump
    glm::vec2 position;  // world units, x and y
    bool goal = false;
    bool moving = false;  // it or its parent has a mover
};

struct Outcome {
    bool valid = false;  // the play ran
    int frame = 0;       // the frame the state is of
    bool result = false;     // "B_Result" is loaded
    int resultStatus = -1;   // 0 success, 1 failed (only with `result`)
    int playerStatus = -1;   // CPlayer::EnStatus: 4 Grab
    int operations = 0;      // the player's jump count
    std::vector<std::string> held;  // the blocks held, by path, sorted, no repeats
    glm::vec2 hands{0.0f};  // world units: the mean of both hands
    glm::vec2 hips{0.0f};   // world units
    std::vector<StageBlock> blocks;

    bool Won() const { return result && resultStatus == 0; }
    bool Holding() const { return !result && playerStatus == 4 && !held.empty(); }
    std::string HoldKey() const;
    float GoalDistance() const;  // from the hands to the goal, world units

    // The state of the game now (its frame left 0).
    static Outcome Of(const engine::Engine& engine);
    // Between the processes of the solver.
    nlohmann::json ToJson() const;
    static Outcome FromJson(const nlohmann::json& j);
};
