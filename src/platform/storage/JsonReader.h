// The one JSON reader: every data file (saves, settings, scenes, templates, poses, input scripts) is
// parsed here, with limits on size, nesting depth and value count. Objects keep their member order
// and parse in linear time; a duplicate member is an error.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/storage/JsonFwd.h"

namespace engine {

struct JsonLimits {
    size_t maxBytes = 16u << 20;
    int maxDepth = 64;
    size_t maxValues = 2'000'000;
};

// The value, or none with `error` saying what is wrong and where ("line 3, column 7: ...").
std::optional<Json> ParseJson(std::string_view text, std::string& error, const JsonLimits& limits = {});

// Reads and parses a file. `missing` (when given) is set when no file is there; in every other
// failure `error` starts with the path ("assets/scenes/B_Game.json: nesting deeper than 64 levels").
std::optional<Json> ReadJsonFile(const std::string& path, std::string& error, const JsonLimits& limits = {},
                                 bool* missing = nullptr);

// The text of a value as the game writes it: bytes that are not UTF-8 become U+FFFD instead of
// failing the write.
inline std::string DumpJson(const Json& j, int indent = -1) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
