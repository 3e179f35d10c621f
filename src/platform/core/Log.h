// The debug log: plain lines (and data warnings), kept in order, with listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogKind : int32_t { Log = 0, Warning = 1, Error = 2, Assert = 3, Exception = 4 };

struct Debug {
    using Listener = std::function<void(const std::string& text, const std::string& stackTrace, LogKind kind)>;

    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
    // A failed check, and an exception that was caught, with where it came from when known.
    static void LogAssert(const std::string& text, const std::string& stackTrace = {});
    static void LogException(const std::string& text, const std::string& stackTrace = {});

    // Listeners get every line; the returned id removes them.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Every line so far (for the harness's dump and for tests); Clear starts afresh.
    static const std::vector<std::string>& Lines();
    static void Clear();
    // Whether lines are echoed to standard output as well.
    static void SetEcho(bool echo);
};

}  // namespace engine
