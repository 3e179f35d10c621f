// Where engine services report problems: one line per call, standard error when none is given.
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

// Sends the line to the sink, or to standard error when the sink is empty.
void LogLine(const LogSink& sink, const std::string& line);

}  // namespace engine
