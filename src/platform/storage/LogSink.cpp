// Where engine services report problems: one line per call, standard error when none is given.
#include "platform/storage/LogSink.h"

#include <iostream>

namespace engine {

void LogLine(const LogSink& sink, const std::string& line) {
    if (sink) {
        sink(line);
    } else {
        std::cerr << line << '\n';
    }
}

}  // namespace engine
