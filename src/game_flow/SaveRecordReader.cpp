// Repairs: a number is cut to a whole number and clamped into its field's range (never wrapped);
// anything that is not a number takes the field's neutral value.
#include "game_flow/SaveRecordReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

using engine::Json;

namespace {

constexpr size_t kMaxListEntries = 100'000;

struct Range {
    int64_t min, max;
};
constexpr Range kInt32{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};

// The value as a whole number, or none when it is not a number at all.
std::optional<long double> NumberOf(const Json& j) {
    if (j.is_number_integer() && !j.is_number_unsigned()) return static_cast<long double>(j.get<int64_t>());
    if (j.is_number_unsigned()) return static_cast<long double>(j.get<uint64_t>());
    if (j.is_number_float() && std::isfinite(j.get<double>())) return std::trunc(static_cast<long double>(j.get<double>()));
    return std::nullopt;
}

std::string Shown(const Json& j) {
    std::string text = engine::DumpJson(j);
    return text.size() > 24 ? text.substr(0, 21) + "..." : text;
}

// One number read into `out`: kept when it is a whole number in range, otherwise repaired and named.
void ReadNumber(const Json& j, const std::string& name, Range range, int32_t fallback, int32_t& out,
                std::vector<std::string>& repairs) {
    const std::optional<long double> n = NumberOf(j);
    if (!n) {
        out = fallback;
        repairs.push_back(name + " (not a number: " + Shown(j) + ", now " + std::to_string(fallback) + ")");
        return;
    }
    const long double clamped = std::clamp<long double>(*n, static_cast<long double>(range.min), static_cast<long double>(range.max));
    out = static_cast<int32_t>(clamped);
    const bool whole = j.is_number_integer();
    if (!whole || clamped != *n) {
        const char* why = !whole ? "not a whole number" : *n > kInt32.max || *n < kInt32.min ? "not a 32-bit integer" : "out of range";
        repairs.push_back(name + " (" + why + ": " + Shown(j) + ", now " + std::to_string(out) + ")");
    }
}

void ReadList(const Json& file, const char* name, Range range, std::vector<int32_t>& out, std::vector<std::string>& repairs) {
    auto it = file.find(name);
    if (it == file.end()) return;
    if (!it->is_array()) {
        repairs.push_back(std::string(name) + " (not a list: " + Shown(*it) + ", now empty)");
        return;
    }
    const size_t n = std::min(it->size(), kMaxListEntries);
    if (it->size() > n) repairs.push_back(std::string(name) + " (" + std::to_string(it->size()) + " entries, cut to " + std::to_string(n) + ")");
    out.resize(n);
    for (size_t i = 0; i < n; ++i) ReadNumber((*it)[i], std::string(name) + "[" + std::to_string(i) + "]", range, 0, out[i], repairs);
}

// A count member: a negative or unreadable one becomes its list's length.
void ReadCount(const Json& file, const char* name, size_t listLength, int32_t& out, std::vector<std::string>& repairs) {
    auto it = file.find(name);
    if (it == file.end()) return;
    const auto length = static_cast<int32_t>(listLength);
    const std::optional<long double> n = NumberOf(*it);
    if (n && it->is_number_integer() && *n >= 0 && *n <= kInt32.max) {
        out = static_cast<int32_t>(*n);
        return;
    }
    out = length;
    repairs.push_back(std::string(name) + " (" + (n ? "not a count" : "not a number") + ": " + Shown(*it) +
                      ", now the list's length " + std::to_string(length) + ")");
}

void ReadMember(const Json& file, const char* name, Range range, int32_t fallback, int32_t& out,
                std::vector<std::string>& repairs) {
    if (auto it = file.find(name); it != file.end()) ReadNumber(*it, name, range, fallback, out, repairs);
}

}  // namespace

SaveRecordRead ReadSaveRecord(const Json& file) {
    SaveRecordRead r;
    CustomSaveData& d = r.record;
    ReadList(file, "m_SkinFlag", kInt32, d.m_SkinFlag, r.repairs);
    ReadList(file, "m_StageStarNum", {0, 3}, d.m_StageStarNum, r.repairs);
    ReadMember(file, "m_HaveStar", {0, kInt32.max}, 0, d.m_HaveStar, r.repairs);
    ReadCount(file, "m_SkinNum", d.m_SkinFlag.size(), d.m_SkinNum, r.repairs);
    ReadCount(file, "m_StageNum", d.m_StageStarNum.size(), d.m_StageNum, r.repairs);
    ReadMember(file, "m_BGMOp", kInt32, 1, d.m_BGMOp, r.repairs);
    ReadMember(file, "m_SEOp", kInt32, 1, d.m_SEOp, r.repairs);
    return r;
}
