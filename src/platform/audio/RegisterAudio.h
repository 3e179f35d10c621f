// Registers the audio component types with the scene loader.
#pragma once

namespace engine {
void RegisterAudioComponents();
}
