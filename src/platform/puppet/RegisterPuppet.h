// Registers the puppet's component type with the scene loader.
#pragma once

namespace engine {
void RegisterPuppetComponents();
}
