// A small persistent key-value store of strings and 32-bit integers, kept as settings.json.
#include "platform/storage/SettingsStore.h"

#include <filesystem>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/storage/DataFile.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/JsonReader.h"

namespace engine {
namespace {

// The unsigned test has to come first, because is_number_integer is also true for unsigned values:
// 18446744073709551615 read as int64_t would turn into -1 and pass the range check. So 2147483647
// is accepted, 2147483648 is refused, and a float such as 3.0 matches neither branch.
bool IsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

// Reads the file's values; answers why the text is damaged, or nothing when it is sound.
std::optional<std::string> ParseInto(const std::string& text, std::map<std::string, SettingsStore::Value>& values) {
    std::string error;
    const std::optional<Json> root = ParseJson(text, error);
    if (!root) {
        return error;
    }
    if (!root->is_object()) {
        return "not a JSON object";
    }
    // The first value of another kind fails the whole file: with {"a": 1, "b": 2.5}, a is already
    // in values when b is refused, so the caller must drop the map whenever a reason comes back.
    for (const auto& [key, value] : root->items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (IsInt32(value)) {
            values.emplace(key, value.get<int32_t>());
        } else {
            return "value of \"" + key + "\" is neither a string nor a 32-bit integer";
        }
    }
    return std::nullopt;
}

}  // namespace

SettingsStore::SettingsStore(const std::string& folder, LogSink log)
    : path_((std::filesystem::path(folder) / kFileName).string()), log_(std::move(log)) {
    Load();
}

void SettingsStore::Load() {
    SweepTemporaries(path_);
    const DataFile file = DataFile::Read(path_, kMaxBytes);
    if (file.status == DataFile::Status::Missing) {
        return;
    }
    // Parsing fills a local map that replaces values_ only when the text is sound, so a half-read
    // file leaves the store empty.
    std::map<std::string, Value> values;
    const std::optional<std::string> damage =
        file.status == DataFile::Status::Read ? ParseInto(file.bytes, values) : std::optional<std::string>(file.error);
    if (!damage) {
        values_ = std::move(values);
        return;
    }
    // keepFailure_ doubles as the lock on Save: any text in it blocks writing. Only a file that
    // was read has bytes to copy; for one that could not be read, its read error becomes the lock.
    std::optional<std::string> kept;
    if (file.status == DataFile::Status::Read) {
        kept = KeepCopy(path_, file.bytes, &keepFailure_);
    } else {
        keepFailure_ = file.error;
    }
    // A successful copy must end with the lock open, whatever the call wrote into the reason.
    if (kept) {
        keepFailure_.clear();
    }
    LogLine(log_, "settings: " + path_ + " is damaged (" + *damage + "); " +
                      (kept ? "kept as " + *kept : "no copy could be kept (" + keepFailure_ + "), so it is never saved over") +
                      "; starting with empty settings");
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : fallback;
}

// Setting replaces the old value whatever its kind, so after SetInt("a", 1) and SetString("a",
// "x"), GetInt("a") answers its fallback. The change stays in memory until Save.
void SettingsStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

int32_t SettingsStore::GetInt(const std::string& key, int32_t fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return fallback;
    }
    const auto* number = std::get_if<int32_t>(&found->second);
    return number ? *number : fallback;
}

void SettingsStore::SetInt(const std::string& key, int32_t value) { values_[key] = value; }

// True for either kind, so a key found here can still make GetInt or GetString answer the
// fallback.
bool SettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

void SettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }

bool SettingsStore::Save() const {
    if (!keepFailure_.empty()) {
        LogLine(log_, "settings: cannot save: the damaged " + path_ + " could not be kept (" + keepFailure_ + ")");
        return false;
    }
    nlohmann::json root = nlohmann::json::object();
    for (const auto& entry : values_) {
        // The visitor writes a string or a number according to what the variant holds, the two
        // kinds that ParseInto takes back on the next load.
        std::visit([&root, &entry](const auto& v) { root[entry.first] = v; }, entry.second);
    }
    std::string reason;
    if (!WriteWholeFileAtomic(path_, DumpJson(root, 2) + "\n", &reason)) {
        LogLine(log_, "settings: cannot save: " + reason);
        return false;
    }
    return true;
}

}  // namespace engine
