// The frame loop of the game in a window: events, the frames, drawing and the buffer swap.
#pragma once

#include <functional>

#include "harness/HarnessOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"

// Runs until the window closes or the options' frame count is done, calling `afterFrame` after each
// game frame. A live game runs fixed game frames of the options' frame time against the clock
// (LiveLoop) and draws the last of each refresh; a scripted run (--frames or --input) runs one frame
// per refresh, unpaced, and draws each. In the browser the page's animation frames are the
// refreshes, and this does not return.
void RunWindowLoop(const HarnessOptions& o, engine::Engine& engine, engine::Input& input, engine::Window& window,
                   engine::SceneRenderer& scene, std::function<void()> afterFrame);
