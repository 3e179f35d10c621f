// The debug log: plain lines (and data warnings), kept in order, with listeners. Warnings and worse
// are echoed to standard error; every line can be kept in a file as well.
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
    // Whether warnings, errors and failed checks are echoed to standard error (plain lines never are).
    static void SetEcho(bool echo);
    // Writes every line so far and each later one to `path` (emptied first); an empty path stops.
    // False when the file cannot be made.
    static bool KeepInFile(const std::string& path);
};

}  // namespace engine
