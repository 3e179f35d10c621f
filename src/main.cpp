// Fling Doll: the game, and its headless harness with --headless.
#include <cstdio>
#include <string>
#include <vector>

#include "harness/Harness.h"

// Turns the arguments after the program name into options and returns RunGame's result as the exit
// code; a parse error returns 2, a help request 0.
int main(int argc, char** argv) {
    HarnessOptions options;
    if (auto error = HarnessOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fprintf(stderr, "flingdoll: %s\n(flingdoll --help lists the options)\n", error->c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", HarnessOptions::Usage().c_str());
        return 0;
    }
    return RunGame(options);
}
