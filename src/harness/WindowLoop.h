// The frame loop of the game in a window: events, the frame, the buffer swap.
#pragma once

#include <functional>

#include "harness/HarnessOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"

// Runs until the window closes or the options' frame count is done, calling `afterFrame` after each
// frame. In the browser the page's animation frames drive the loop instead, and this does not return.
void RunWindowLoop(const HarnessOptions& o, engine::Engine& engine, engine::Input& input, engine::Window& window,
                   std::function<void()> afterFrame);
