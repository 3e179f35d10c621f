// Fling Doll in the browser: the page's script passes the options (the canvas's size, its safe
// area). RunGame does not return here: the frame loop goes on on the page's animation frames, and
// the stack frames of RunGame must outlive main. An exception-cleanup around the call would put the
// stack pointer back above them as main is left, so the options are static and nothing with a
// destructor is alive at the call.
#include <cstdio>
#include <string>
#include <vector>

#include "harness/Harness.h"

namespace {
HarnessOptions options;

bool ParseOptions(int argc, char** argv) {
    if (auto error = HarnessOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fprintf(stderr, "flingdoll: %s\n%s", error->c_str(), HarnessOptions::Usage().c_str());
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (!ParseOptions(argc, argv)) return 2;
    return RunGame(options);
}
