// The platform's half of the sound device: AudioDevice::OpenDefault and OpenLoopback are defined
// next to this (OpenAL Soft on the desktop, emscripten's OpenAL on Web Audio in the browser).
#pragma once

#include <cstdint>

namespace engine {

// Mixes `frames` stereo frames of a loopback device into `out`.
void RenderLoopback(void* device, int16_t* out, int frames);

}  // namespace engine
