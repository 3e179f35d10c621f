// Log storage and dispatch.
#include "platform/core/Log.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace engine {
namespace {
// Keeps one process-wide log state that the Debug functions share. The five logging calls differ
// only in the kind they pass to Emit, which stores the prefixed line, echoes it if asked, appends
// it to the open file and tells the listeners last.
struct LogState {
    std::vector<std::string> lines;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogKind kind) {
    switch (kind) {
        case LogKind::Warning: return "warning: ";
        case LogKind::Error: return "error: ";
        case LogKind::Assert: return "assert: ";
        case LogKind::Exception: return "exception: ";
        case LogKind::Log: break;
    }
    return "";
}

void Emit(const std::string& text, LogKind kind, const std::string& stackTrace = {}) {
    auto& s = State();
    const char* prefix = Prefix(kind);
    // An error "bad" is kept here and in the file as "error: bad", while listeners get "bad" and
    // the kind.
    s.lines.push_back(prefix + text);
    if (s.echo && kind != LogKind::Log) std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    if (s.file) {
        std::fprintf(s.file.get(), "%s\n", s.lines.back().c_str());
        // Flushed per line, so lines already logged survive a later abort.
        std::fflush(s.file.get());
    }
    // Copy: a listener may remove itself.
    auto listeners = s.listeners;
    // Going through the copy, a listener removed during this pass is still called, and one added
    // first hears the next line.
    for (auto& [id, fn] : listeners) fn(text, stackTrace, kind);
}
}  // namespace

void Debug::Log(const std::string& text) { Emit(text, LogKind::Log); }
void Debug::LogWarning(const std::string& text) { Emit(text, LogKind::Warning); }
void Debug::LogError(const std::string& text) { Emit(text, LogKind::Error); }
void Debug::LogAssert(const std::string& text, const std::string& stackTrace) { Emit(text, LogKind::Assert, stackTrace); }
void Debug::LogException(const std::string& text, const std::string& stackTrace) { Emit(text, LogKind::Exception, stackTrace); }

int Debug::AddListener(Listener listener) {
    auto& s = State();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    // Ids count up from 1 without reuse, so removing an old id again does nothing.
    return s.nextId++;
}

void Debug::RemoveListener(int id) {
    auto& l = State().listeners;
    std::erase_if(l, [id](auto& e) { return e.first == id; });
}

const std::vector<std::string>& Debug::Lines() { return State().lines; }
void Debug::Clear() { State().lines.clear(); }
void Debug::SetEcho(bool echo) { State().echo = echo; }

bool Debug::KeepInFile(const std::string& path) {
    auto& s = State();
    // A failed open also closes the previous file, so file logging stops.
    s.file.reset(path.empty() ? nullptr : std::fopen(path.c_str(), "w"));
    // No file counts as success only when stopping was asked.
    if (!s.file) return path.empty();
    for (const std::string& line : s.lines) std::fprintf(s.file.get(), "%s\n", line.c_str());
    std::fflush(s.file.get());
    return true;
}

}  // namespace engine
