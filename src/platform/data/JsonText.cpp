/*
 * Turns a JSON value into text by trying each value on one line and, where that is too wide,
 * breaking it into a line per member and trying each of those again from the column its key leaves
 * it at.
 */
#include "platform/data/JsonText.h"

#include "platform/storage/JsonReader.h"

namespace engine {
namespace {

constexpr size_t kWidth = 110;

std::string OneLine(const Json& j) {
    if (!j.is_structured()) return DumpJson(j);
    std::string out(1, j.is_object() ? '{' : '[');
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        if (j.is_object()) out += DumpJson(Json(it.key())) + ": ";
        out += OneLine(it.value());
    }
    return out + (j.is_object() ? '}' : ']');
}

void Write(const Json& j, size_t indent, size_t column, std::string& out) {
    std::string line = OneLine(j);
    // A value after the key "position" at indent 2 starts at column 14 and stays on one line up to
    // 96 characters; scalars and empty containers are not broken at any width.
    if (!j.is_structured() || j.empty() || column + line.size() <= kWidth) {
        out += line;
        return;
    }
    const std::string inner(indent + 2, ' ');
    out += j.is_object() ? "{\n" : "[\n";
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it != j.begin()) out += ",\n";
        out += inner;
        size_t at = inner.size();
        if (j.is_object()) {
            const std::string key = DumpJson(Json(it.key())) + ": ";
            out += key;
            at += key.size();
        }
        Write(it.value(), indent + 2, at, out);
    }
    out += "\n" + std::string(indent, ' ') + (j.is_object() ? '}' : ']');
}

}  // namespace

std::string ReadableJson(const Json& value) {
    std::string out;
    Write(value, 0, 0, out);
    return out + "\n";
}

}  // namespace engine
