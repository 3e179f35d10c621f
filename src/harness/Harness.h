// Runs the game: sets up the engine and its systems, loads the first scene, plays frames, writes the dump.
#pragma once

#include "harness/HarnessOptions.h"

// Answers the process exit code.
int RunGame(const HarnessOptions& options);
