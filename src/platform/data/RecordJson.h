// The JSON serialiser for plain records: compact text with members in declaration order.
#pragma once

#include <optional>
#include <string>

#include "platform/data/FieldList.h"

namespace engine {

template <Record R>
std::string RecordToJson(const R& record) {
    return FieldList<R>::WriteObject(record).dump();
}

// Members are matched by name; unknown members are ignored, absent ones keep their defaults,
// and a member of the wrong type reads as absent. None when the text is not a JSON object.
template <Record R>
std::optional<R> RecordFromJson(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    R record{};
    LoadContext quiet;
    quiet.strict = false;
    FieldList<R>::ReadObject(record, j, quiet);
    return record;
}

}  // namespace engine
