// Mono 16-bit samples to an Ogg Vorbis file through libvorbisenc.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

// False when the file cannot be written.
bool WriteVorbis(const std::string& file, const std::vector<int16_t>& mono, int sampleRate, float quality);

}  // namespace synth
