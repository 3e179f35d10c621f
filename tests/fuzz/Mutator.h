// Seeded mutations of JSON data for the fuzz tests: cut-off files, flipped bytes, deep nesting,
// huge or out-of-range numbers, and a value of the wrong kind at one place of the document.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/JsonReader.h"

namespace fuzz {

// How many cases each fuzzer runs and from which seed: FD_FUZZ_ITERATIONS, FD_FUZZ_SEED.
inline int Iterations(int quick) {
    const char* v = std::getenv("FD_FUZZ_ITERATIONS");
    return v ? std::max(1, std::atoi(v)) : quick;
}
inline uint64_t Seed() {
    const char* v = std::getenv("FD_FUZZ_SEED");
    return v ? std::strtoull(v, nullptr, 10) : 20261224u;
}

// Values of every kind, and numbers at and past the edges of the fields' ranges.
inline const std::vector<std::string>& Replacements() {
    static const std::vector<std::string> values = {
        "null", "true", "\"text\"", "1.5", "[]", "{}", "[1,2,3]", "{\"a\":1}", "-1", "0", "4294967296",
        "-2147483649", "2147483647", "9223372036854775807", "18446744073709551615", "99999999999999999999999",
        "1e400", "-1e400", "1e39", "1000000000", "[[[[[[[[[[1]]]]]]]]]]", "\"\"",
    };
    return values;
}

class Mutator {
public:
    explicit Mutator(uint64_t seed) : rng_(seed) {}

    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // One random mutation of the bytes; `what` names it for the failure message.
    std::string Mutate(const std::string& bytes, std::string& what) {
        switch (Below(5)) {
            case 0: {
                const int at = Below(static_cast<int>(bytes.size()));
                what = "cut at byte " + std::to_string(at);
                return bytes.substr(0, static_cast<size_t>(at));
            }
            case 1: {
                std::string out = bytes;
                const int flips = 1 + Below(8);
                what = std::to_string(flips) + " bytes flipped";
                for (int i = 0; i < flips && !out.empty(); ++i)
                    out[static_cast<size_t>(Below(static_cast<int>(out.size())))] = static_cast<char>(Below(256));
                return out;
            }
            case 2: {
                const int depth = 10 + Below(3) * 50000;
                const size_t at = ValueStart(bytes);
                what = "nesting " + std::to_string(depth) + " deep";
                return bytes.substr(0, at) + std::string(static_cast<size_t>(depth), '[') + "0" +
                       std::string(static_cast<size_t>(depth), ']') + bytes.substr(ValueEnd(bytes, at));
            }
            default: {
                std::string error;
                std::optional<engine::Json> j = engine::ParseJson(bytes, error);
                if (!j) return Mutate(bytes.substr(0, bytes.size() / 2), what);
                const std::string& value = Replacements()[static_cast<size_t>(Below(static_cast<int>(Replacements().size())))];
                std::string where;
                ReplaceOne(*j, value, where);
                what = value + " at " + where;
                return j->dump();
            }
        }
    }

    // The value at one random place of the document becomes `value` (parsed, or kept as raw text
    // when it does not parse, like 1e400). Answers the place as a JSON pointer.
    void ReplaceOne(engine::Json& j, const std::string& value, std::string& where) {
        std::vector<std::string> places;
        Places(j, "", places);
        where = places[static_cast<size_t>(Below(static_cast<int>(places.size())))];
        Set(j, where, value);
    }

    // Every place of the document, as JSON pointers ("" is the whole document).
    static void Places(const engine::Json& j, const std::string& at, std::vector<std::string>& out) {
        out.push_back(at);
        if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it) Places(it.value(), at + "/" + it.key(), out);
        else if (j.is_array())
            for (size_t i = 0; i < j.size(); ++i) Places(j[i], at + "/" + std::to_string(i), out);
    }

    // The document with the place set to a value written as text (which need not be valid JSON).
    static std::string WithValueAt(const engine::Json& j, const std::string& place, const std::string& value) {
        const std::string marker = "\"@@fuzz@@\"";
        engine::Json copy = j;
        if (place.empty()) return value;
        copy[engine::Json::json_pointer(place)] = "@@fuzz@@";
        std::string text = copy.dump();
        return text.replace(text.find(marker), marker.size(), value);
    }

private:
    static void Set(engine::Json& j, const std::string& place, const std::string& value) {
        std::string error;
        std::optional<engine::Json> v = engine::ParseJson(value, error);
        engine::Json& target = place.empty() ? j : j[engine::Json::json_pointer(place)];
        target = v ? *v : engine::Json(value);
    }
    // A place in the text where a value may start: after a ':' or '[' (or the start).
    size_t ValueStart(const std::string& s) {
        std::vector<size_t> starts{0};
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i] == ':' || s[i] == '[') starts.push_back(i + 1);
        return starts[static_cast<size_t>(Below(static_cast<int>(starts.size())))];
    }
    static size_t ValueEnd(const std::string& s, size_t at) {
        size_t end = at;
        while (end < s.size() && s[end] != ',' && s[end] != '}' && s[end] != ']') ++end;
        return end;
    }

    std::mt19937_64 rng_;
};

}  // namespace fuzz
