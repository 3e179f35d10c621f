// Registers the user-interface component types with the scene loader.
#pragma once

namespace engine {
void RegisterUiComponents();
}
