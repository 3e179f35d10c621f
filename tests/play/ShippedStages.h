// The stage numbers that a table of the play folder has entries for (plays.json: the shipped
// proofs; golden_hashes.json: the recorded replay hashes), in numeric order.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

inline std::vector<int> StagesListedIn(const char* table) {
    std::ifstream in(std::string(FD_PLAY_DIR) + "/" + table);
    const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    std::vector<int> stages;
    if (j.is_object())
        for (const auto& [key, value] : j.items()) stages.push_back(std::stoi(key));
    std::sort(stages.begin(), stages.end());
    return stages;
}
