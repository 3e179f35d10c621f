// Ogg Vorbis files to and from 16-bit interleaved samples.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PcmSound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved
};

// The sample rates played; a file claiming another is refused.
constexpr int kMinSampleRate = 8000, kMaxSampleRate = 192000;
// The most a clip decoded whole may hold (a channel); longer clips are streamed.
constexpr int64_t kMaxDecodedFrames = int64_t{1} << 22;

// Reads a file piece by piece, for clips too long to keep decoded.
class VorbisStream {
public:
    // None when the file cannot be opened or is not mono or stereo Vorbis (*error says why).
    static std::unique_ptr<VorbisStream> Open(const std::string& file, std::string* error = nullptr);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }  // the whole stream, per channel
    // Fills up to `frames` interleaved frames; answers how many (0 at the end, -1 on damaged data).
    int Read(int16_t* out, int frames);
    // Back to the first sample.
    bool Rewind();

private:
    VorbisStream() = default;
    struct File;
    std::unique_ptr<File> vf_;
    int sampleRate_ = 0, channels_ = 0;
    int64_t frames_ = 0;
};

// The rest of an open stream; none on damaged data.
std::optional<PcmSound> DecodeAll(VorbisStream& stream, std::string* error = nullptr);
// The whole file; none when it cannot be read (*error says why).
std::optional<PcmSound> DecodeVorbisFile(const std::string& file, std::string* error = nullptr);

}  // namespace engine
