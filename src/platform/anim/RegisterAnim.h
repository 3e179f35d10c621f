// Registers the animation component types with the scene loader.
#pragma once

namespace engine {
void RegisterAnimComponents();
}
