// The first scene of a run, loaded into the engine as a start from the title would leave it.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Engine.h"

// Loads `scene`; any scene but the title records progress as a start from the title does, and a
// stage (1-based, 0: the catalogue's own) is chosen as stage select does, or opened in the editor.
// The message when the scene or the stage does not exist.
std::optional<std::string> StartFirstScene(engine::Engine& engine, const std::string& scene, int stage);
