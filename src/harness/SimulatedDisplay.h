// A headless run through the live game's loop on a display refreshing at a given rate, its clock
// simulated: the input script's frames become times (frame N at N frame times), delivered to the game
// frame each falls in. Shows that a live game plays the same game at any refresh rate.
#pragma once

#include <functional>

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"

// Runs `frames` game frames of `dt` seconds, calling `afterFrame` after each.
void RunOnSimulatedDisplay(double refreshHz, float dt, int frames, engine::Engine& engine, engine::ScriptedInput& script,
                           const std::function<void()>& afterFrame);
