// Level events to a local sink: one JSON line per event appended to analytics.jsonl.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/storage/LogSink.h"

namespace engine {

// Named values of one event, written in the order given.
using AnalyticsValue = std::variant<int64_t, double, std::string>;
using AnalyticsValues = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Events go to analytics.jsonl in the folder; the clock defaults to the system clock.
    explicit Analytics(const std::string& folder, LogSink log = {}, Clock clock = {});

    // Appends {"event":...,"values":{...},"time":"YYYY-MM-DDTHH:MM:SSZ"} as one line, opening and
    // closing the file each time so a crash loses nothing. False (and a log line) when it fails.
    bool LogEvent(const std::string& event, const AnalyticsValues& values = {}) const;

    const std::string& FilePath() const { return path_; }

    // The application's sink, set at start-up; none until then.
    static Analytics* Current();
    static void SetCurrent(Analytics* analytics);

private:
    std::string path_;
    LogSink log_;
    Clock clock_;
};

}  // namespace engine
