// Level events to a local sink: one JSON line per event appended to analytics.jsonl.
#include "platform/analytics/Analytics.h"

#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/storage/FileStore.h"
#include "platform/storage/JsonReader.h"

namespace engine {
namespace {

// ISO 8601 in UTC to the second, e.g. 2026-12-23T10:15:30Z.
std::string FormatUtc(std::chrono::system_clock::time_point time) {
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

Analytics::Analytics(const std::string& folder, LogSink log, Clock clock)
    : path_((std::filesystem::path(folder) / kFileName).string()),
      log_(std::move(log)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); })) {}

bool Analytics::LogEvent(const std::string& event, const AnalyticsValues& values) const {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const auto& entry : values) {
        std::visit([&table, &entry](const auto& v) { table[entry.first] = v; }, entry.second);
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = event;
    line["values"] = std::move(table);
    line["time"] = FormatUtc(clock_());

    std::string reason;
    // Replace bad UTF-8 rather than throw: an event is never worth a crash.
    if (!AppendToFile(path_, engine::DumpJson(line) + "\n", &reason)) {
        LogLine(log_, "analytics: cannot record " + event + ": " + reason);
        return false;
    }
    return true;
}

namespace {
Analytics* g_current = nullptr;
}
Analytics* Analytics::Current() { return g_current; }
void Analytics::SetCurrent(Analytics* analytics) { g_current = analytics; }

}  // namespace engine
