// Registers the camera rig component types with the scene loader.
#pragma once

namespace engine {
void RegisterCameraRigComponents();
}
