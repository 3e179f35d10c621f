// Clips by asset path, opened on first use and kept for the run.
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>

#include "platform/audio/VorbisFile.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"

namespace engine {
namespace {
// Turns an asset path into a shared clip, either decoded whole or only described for later
// streaming. Load looks in its cache first and otherwise has the path resolved, checked and opened
// as Vorbis. The stream's header then decides the route: long clips keep just the file name and
// format, short ones have their samples decoded and packed by FromSamples.
AudioClipPtr Open(const std::string& path) {
    std::string error;
    const std::optional<std::string> resolved = Assets::Resolve(path, &error);
    if (!resolved) {
        Debug::LogWarning(error);
        return nullptr;
    }
    const std::string& file = *resolved;
    std::error_code ec;
    // The error_code forms report trouble through the result instead of throwing. A missing file
    // gives null without a log line.
    if (!std::filesystem::exists(file, ec)) return nullptr;
    if (!std::filesystem::is_regular_file(file, ec)) {  // a FIFO or a device would block or never end
        Debug::LogWarning("audio clip " + path + ": not a regular file");
        return nullptr;
    }
    std::unique_ptr<VorbisStream> stream = VorbisStream::Open(file, &error);
    // At 44100 Hz the limit is 441000 frames: exactly that many are still decoded whole, one more
    // makes the clip streamed.
    if (stream && static_cast<float>(stream->frames()) > AudioClip::kStreamAbove * static_cast<float>(stream->sampleRate())) {
        auto clip = std::make_shared<AudioClip>();
        clip->path = path;
        clip->sampleRate = stream->sampleRate();
        clip->channels = stream->channels();
        clip->frameCount = stream->frames();
        clip->streamed = true;
        clip->file = file;
        return clip;
    }
    std::optional<PcmSound> pcm = stream ? DecodeAll(*stream, &error) : std::nullopt;
    if (!pcm) {
        Debug::Log("audio clip " + path + ": " + error);
        return nullptr;
    }
    return AudioClip::FromSamples(path, pcm->sampleRate, pcm->channels, std::move(pcm->samples));
}
}  // namespace

AudioClipPtr AudioClip::Load(const std::string& path) {
    static std::map<std::string, AudioClipPtr> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    AudioClipPtr clip = Open(path);
    // Failures are not stored, so the next Load of that path tries the file again.
    if (clip) cache.emplace(path, clip);
    return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string path, int sampleRate, int channels, std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::move(path);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    // Six samples in two channels make 3 frames; a channel count of zero gives 0 instead of a
    // division by zero. Counted before the vector is moved away.
    clip->frameCount = channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace engine
