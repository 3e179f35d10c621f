// A small persistent key-value store of strings and 32-bit integers, kept as settings.json.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/storage/LogSink.h"

namespace engine {

class SettingsStore {
public:
    using Value = std::variant<std::string, int32_t>;
    static constexpr const char* kFileName = "settings.json";

    // Loads settings.json from the folder. A missing file gives an empty store; a damaged one is
    // copied to a fresh settings.json.bad name (so it is never lost), logged, and the store starts
    // empty. When no copy can be made, Save refuses to write over it.
    explicit SettingsStore(const std::string& folder, LogSink log = {});

    // The store the game runs with, set by its start-up; null in tests that set none.
    static SettingsStore* Current() { return current_; }
    static void SetCurrent(SettingsStore* store) { current_ = store; }

    // A key holds one kind of value: asking for the other kind answers the fallback.
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    void SetString(const std::string& key, const std::string& value);
    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    void SetInt(const std::string& key, int32_t value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // Writes the store with the crash-safe write; false (and a log line) when that fails.
    bool Save() const;

    const std::string& FilePath() const { return path_; }

private:
    void Load();

    static inline SettingsStore* current_ = nullptr;
    std::string path_;
    LogSink log_;
    std::map<std::string, Value> values_;
    std::string keepFailure_;  // why a damaged file could not be kept
    static constexpr size_t kMaxBytes = 1u << 20;
};

}  // namespace engine
