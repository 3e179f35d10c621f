// A small persistent key-value store of strings and 32-bit integers, kept as settings.json.
#include "platform/storage/SettingsStore.h"

#include <filesystem>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/storage/FileStore.h"

namespace engine {
namespace {

bool IsInt32(const nlohmann::json& value) {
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
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        return "not valid JSON";
    }
    if (!root.is_object()) {
        return "not a JSON object";
    }
    for (const auto& [key, value] : root.items()) {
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
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) {
        return;
    }
    const std::optional<std::string> text = ReadWholeFile(path_);
    std::map<std::string, Value> values;
    const std::optional<std::string> damage = text ? ParseInto(*text, values) : std::optional<std::string>("unreadable");
    if (!damage) {
        values_ = std::move(values);
        return;
    }
    std::string moveError;
    const bool moved = MoveAside(path_, ".bad", &moveError);
    LogLine(log_, "settings: " + path_ + " is damaged (" + *damage + "); " +
                      (moved ? "moved aside to " + path_ + ".bad" : "could not move it aside: " + moveError) +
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

bool SettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

void SettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }

bool SettingsStore::Save() const {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& entry : values_) {
        std::visit([&root, &entry](const auto& v) { root[entry.first] = v; }, entry.second);
    }
    std::string reason;
    if (!WriteWholeFileAtomic(path_, root.dump(2) + "\n", &reason)) {
        LogLine(log_, "settings: cannot save: " + reason);
        return false;
    }
    return true;
}

}  // namespace engine
