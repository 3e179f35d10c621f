// Decoding through libvorbisfile.
#include "platform/audio/VorbisFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <string>

namespace engine {

struct VorbisStream::File {
    OggVorbis_File vf;
};

std::unique_ptr<VorbisStream> VorbisStream::Open(const std::string& file, std::string* error) {
    auto f = std::make_unique<File>();
    // A failed ov_fopen leaves nothing to clear, so f is still held outside the stream here and is
    // freed as plain memory without ov_clear.
    if (ov_fopen(file.c_str(), &f->vf) != 0) {
        if (error) *error = "not a readable Ogg Vorbis file";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> s(new VorbisStream);
    s->vf_ = std::move(f);  // cleared by the destructor from here on
    const vorbis_info* info = ov_info(&s->vf_->vf, -1);
    s->sampleRate_ = static_cast<int>(info->rate);
    s->channels_ = info->channels;
    // The total is negative when the file cannot be seeked; the check below turns that into a
    // refusal.
    s->frames_ = ov_pcm_total(&s->vf_->vf, -1);
    if (s->channels_ < 1 || s->channels_ > 2 || s->frames_ < 0) {
        if (error) *error = "only mono and stereo files of known length are played";
        return nullptr;
    }
    if (s->sampleRate_ < kMinSampleRate || s->sampleRate_ > kMaxSampleRate) {
        if (error) *error = "a sample rate of " + std::to_string(info->rate) + " Hz is not played";
        return nullptr;
    }
    return s;
}

VorbisStream::~VorbisStream() {
    if (vf_) ov_clear(&vf_->vf);
}

// One ov_read may return far less than was asked for, so the loop goes on until the request is
// full or the stream ends. The count kept is in samples, not frames: 100 stereo frames are 200
// samples.
int VorbisStream::Read(int16_t* out, int frames) {
    const int wanted = frames * channels_;
    int got = 0;
    while (got < wanted) {
        int section = 0;
        // ov_read takes and returns bytes, hence the * 2 here and the / 2 below. The arguments 0,
        // 2, 1 ask for little-endian, 16-bit, signed samples.
        const long n = ov_read(&vf_->vf, reinterpret_cast<char*>(out + got), (wanted - got) * 2, 0, 2, 1, &section);
        if (n == 0) break;
        // An error discards the count of what this call had already decoded, so the caller sees
        // only -1.
        if (n < 0) return -1;
        got += static_cast<int>(n / 2);
    }
    return got / channels_;
}

bool VorbisStream::Rewind() { return ov_pcm_seek(&vf_->vf, 0) == 0; }

std::optional<PcmSound> DecodeVorbisFile(const std::string& file, std::string* error) {
    std::unique_ptr<VorbisStream> s = VorbisStream::Open(file, error);
    if (!s) return std::nullopt;
    return DecodeAll(*s, error);
}

std::optional<PcmSound> DecodeAll(VorbisStream& stream, std::string* error) {
    // Checked before anything is decoded, so an overlong file costs no sample memory.
    if (stream.frames() > kMaxDecodedFrames) {
        if (error) *error = "longer than " + std::to_string(kMaxDecodedFrames) + " samples a channel";
        return std::nullopt;
    }
    PcmSound pcm;
    pcm.sampleRate = stream.sampleRate();
    pcm.channels = stream.channels();
    // The length in the headers is a claim: the samples grow with what is decoded.
    const int64_t frames = stream.frames();
    constexpr int kChunk = 1 << 14;
    int64_t at = 0;
    // The buffer grows one chunk ahead of the decoding: 40000 frames take chunks of 16384, 16384
    // and 7232. After a short read, at moves on by n only, and the next resize is measured from
    // there.
    while (at < frames) {
        const int chunk = static_cast<int>(std::min<int64_t>(frames - at, kChunk));
        pcm.samples.resize(static_cast<size_t>(at + chunk) * pcm.channels);
        const int n = stream.Read(pcm.samples.data() + at * pcm.channels, chunk);
        // An end of stream before the claimed length counts as damage too, so a partly decoded
        // clip is never returned.
        if (n <= 0) {
            if (error) *error = n < 0 || at == 0 ? "damaged audio data: no samples after the headers" : "damaged audio data";
            return std::nullopt;
        }
        at += n;
    }
    // Reached with at still 0 only when the headers claim zero frames.
    if (at == 0) {
        if (error) *error = "no samples after the headers";
        return std::nullopt;
    }
    pcm.samples.resize(static_cast<size_t>(at) * pcm.channels);
    return pcm;
}

}  // namespace engine
