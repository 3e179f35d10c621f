// Repairs: a number is cut to a whole number and clamped into its field's range (never wrapped);
// anything that is not a number takes the value of a new record; a list entry that is not a number
// becomes 0; a count that is not a count becomes its list's length.
#include "game_flow/SaveRecordReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/data/FieldList.h"

using engine::Json;
using engine::Within;

namespace {

using SaveEntry = engine::FieldList<CustomSaveData>::Entry;

constexpr size_t kMaxListEntries = 100'000;
constexpr Within kInt32{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};

// The counts that say how long a list is, and their lists.
struct ListCount {
    std::string_view count, list;
};
constexpr ListCount kCounts[] = {{"m_SkinNum", "m_SkinFlag"}, {"m_StageNum", "m_StageStarNum"}};

const ListCount* CountNamed(std::string_view name) {
    for (const ListCount& c : kCounts)
        if (c.count == name) return &c;
    return nullptr;
}

// The value as a whole number, or none when it is not a number at all.
std::optional<long double> NumberOf(const Json& j) {
    // Unsigned values also answer true to is_number_integer, so they are left to the next line;
    // read as int64_t, one above that type's maximum would come out wrong.
    if (j.is_number_integer() && !j.is_number_unsigned()) return static_cast<long double>(j.get<int64_t>());
    if (j.is_number_unsigned()) return static_cast<long double>(j.get<uint64_t>());
    // Truncation goes towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (j.is_number_float() && std::isfinite(j.get<double>())) return std::trunc(static_cast<long double>(j.get<double>()));
    return std::nullopt;
}

std::string Shown(const Json& j) {
    std::string text = engine::DumpJson(j);
    return text.size() > 24 ? text.substr(0, 21) + "..." : text;
}

// One number: kept when it is a whole number in range, otherwise repaired and named.
int32_t Repaired(const Json& j, const std::string& name, Within range, int32_t fallback, std::vector<std::string>& repairs) {
    const std::optional<long double> n = NumberOf(j);
    if (!n) {
        repairs.push_back(name + " (not a number: " + Shown(j) + ", now " + std::to_string(fallback) + ")");
        return fallback;
    }
    const long double clamped = std::clamp<long double>(*n, range.lo, range.hi);
    const auto out = static_cast<int32_t>(clamped);
    const bool whole = j.is_number_integer();
    if (!whole || clamped != *n) {
        const char* why = !whole ? "not a whole number" : *n > kInt32.hi || *n < kInt32.lo ? "not a 32-bit integer" : "out of range";
        repairs.push_back(name + " (" + why + ": " + Shown(j) + ", now " + std::to_string(out) + ")");
    }
    return out;
}

Json RepairedList(const Json& j, const std::string& name, Within range, std::vector<std::string>& repairs) {
    Json list = Json::array();
    if (!j.is_array()) {
        repairs.push_back(name + " (not a list: " + Shown(j) + ", now empty)");
        return list;
    }
    const size_t n = std::min(j.size(), kMaxListEntries);
    if (j.size() > n) repairs.push_back(name + " (" + std::to_string(j.size()) + " entries, cut to " + std::to_string(n) + ")");
    for (size_t i = 0; i < n; ++i) list.push_back(Repaired(j[i], name + "[" + std::to_string(i) + "]", range, 0, repairs));
    return list;
}

// A count: one that is not a whole number in its range becomes its list's length.
int32_t RepairedCount(const Json& j, const std::string& name, Within range, size_t listLength, std::vector<std::string>& repairs) {
    const std::optional<long double> n = NumberOf(j);
    if (n && j.is_number_integer() && *n >= range.lo && *n <= range.hi) return static_cast<int32_t>(*n);
    const auto length = static_cast<int32_t>(listLength);
    repairs.push_back(name + " (" + (n ? "not a count" : "not a number") + ": " + Shown(j) + ", now the list's length " +
                      std::to_string(length) + ")");
    return length;
}

// A repaired value goes into the record through its field's own reader, which takes it: it is in range.
void StoreRepaired(const SaveEntry& e, CustomSaveData& record, const Json& value) {
    engine::LoadContext ctx;
    ctx.strict = false;
    std::string why;
    e.read(record, value, ctx, why);
}

}  // namespace

SaveRecordRead ReadSaveRecord(const Json& file) {
    SaveRecordRead r;
    const CustomSaveData fresh = CustomSaveData::Fresh();
    const engine::FieldList<CustomSaveData>& fields = engine::FieldList<CustomSaveData>::Of();
    for (const SaveEntry& e : fields.entries()) {
        const auto it = file.find(e.name);
        if (it == file.end() || CountNamed(e.name)) continue;
        const Within range = e.range.value_or(kInt32);
        const Json neutral = e.write(fresh, engine::WriteStyle::State);
        StoreRepaired(e, r.record,
              neutral.is_array() ? RepairedList(*it, e.name, range, r.repairs)
                                 : Json(Repaired(*it, e.name, range, neutral.get<int32_t>(), r.repairs)));
    }
    // Counts once their lists are read.
    for (const ListCount& c : kCounts) {
        const auto it = file.find(c.count);
        if (it == file.end()) continue;
        const SaveEntry* count = fields.Find(std::string(c.count));
        const size_t length = fields.Find(std::string(c.list))->write(r.record, engine::WriteStyle::State).size();
        StoreRepaired(*count, r.record, RepairedCount(*it, count->name, count->range.value_or(kInt32), length, r.repairs));
    }
    return r;
}
