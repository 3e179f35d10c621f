// Reading the headless game's dump in the play tests.
#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace play_test {
using nlohmann::json;

// The file's JSON, or null when it is missing or does not parse.
inline json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return in ? json::parse(in, nullptr, false) : json();
}

// The dumped object at `path` among `objects` and their children, or nullptr.
inline const json* FindObject(const json& objects, const std::string& path) {
    for (const json& o : objects) {
        if (o["path"] == path) return &o;
        if (const json* hit = FindObject(o["children"], path)) return hit;
    }
    return nullptr;
}

// The first component of `type` on the object at `path`: {"enabled", "fields", ...}; null when there is none.
inline json ComponentAt(const json& objects, const std::string& path, const char* type) {
    if (const json* o = FindObject(objects, path))
        for (const json& c : (*o)["components"])
            if (c["type"] == type) return c;
    return json();
}

// That component's fields (null when there is none).
inline json Fields(const json& dump, const std::string& path, const char* type) {
    return ComponentAt(dump["objects"], path, type)["fields"];
}
}  // namespace play_test
