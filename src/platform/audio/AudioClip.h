// A sound asset decoded once into 16-bit samples and shared by every source that plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string path;  // "audio/jump.ogg"
    int sampleRate = 44100;
    int channels = 1;              // 1 or 2, interleaved
    int64_t frameCount = 0;        // samples per channel
    bool streamed = false;         // long clips (music) are decoded while they play, from `file`
    std::string file;              // the full path of a streamed clip
    std::vector<int16_t> samples;  // the whole sound of a clip that is not streamed

    int64_t frames() const { return frameCount; }
    float length() const { return sampleRate > 0 ? static_cast<float>(frameCount) / static_cast<float>(sampleRate) : 0.0f; }

    // Clips longer than this many seconds are streamed instead of decoded at load.
    static constexpr float kStreamAbove = 10.0f;

    // Opens the Ogg Vorbis file at the asset path on first use (short clips are decoded whole); later
    // calls share it. None when the file is missing; a damaged file also gives a log line.
    static std::shared_ptr<const AudioClip> Load(const std::string& path);
    // A clip made in memory (tests, generated sounds); not cached.
    static std::shared_ptr<const AudioClip> FromSamples(std::string path, int sampleRate, int channels,
                                                        std::vector<int16_t> samples);
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
