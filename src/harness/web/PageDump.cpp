// The harness's state dump for the page's script: dump() in index.html parses it.
#include <string>

#include <emscripten.h>

#include "platform/core/Engine.h"
#include "platform/data/StateDump.h"
#include "platform/storage/JsonReader.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* fd_dump() {
    static std::string text;
    text = engine::Engine::Exists() ? engine::DumpJson(engine::StateDump::Make(engine::Engine::Current())) : "null";
    return text.c_str();
}
