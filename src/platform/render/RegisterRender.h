// Registers the rendering component types with the scene loader.
#pragma once

namespace engine {
void RegisterRenderComponents();
}
