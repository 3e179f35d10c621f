// Registers the physics component types with the scene loader.
#pragma once

namespace engine {
void RegisterPhysicsComponents();
}
