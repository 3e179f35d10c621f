// OpenAL behind the device interface: voices, buffers and streaming (the opening is per platform).
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>

#include "platform/audio/AudioDeviceOpen.h"
#include "platform/audio/VorbisFile.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
// Plays clips on OpenAL sources that callers address by integer handles, which index a table of
// voices. A short clip is uploaded once into a buffer that its voices share until the device goes
// away, while a streamed clip is decoded piece by piece into buffers its own voice owns. Voices
// need the context that MakeContext sets up on an already opened device. Start fills a stream's
// first buffers, and Service must then be called regularly to refill those that have played.
constexpr int kStreamBuffers = 4;
// Four full buffers hold 32768 frames, about 0.74 s at 44.1 kHz and normal pitch; a longer gap
// between Service calls interrupts the stream.
constexpr int kStreamFrames = 8192;  // per buffer: about 0.19 s at 44.1 kHz

ALenum FormatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }

}  // namespace

struct AudioDevice::Voice {
    ALuint source = 0;
    AudioClipPtr clip;
    bool loop = false;
    // Streamed clips only.
    std::unique_ptr<VorbisStream> stream;
    // Zero until the voice first plays a streamed clip. The buffers are then kept for later
    // streams, and a nonzero first entry marks them as made.
    ALuint queue[kStreamBuffers] = {};
    bool ended = false;  // the stream gave its last sample
    std::vector<int16_t> scratch;
};

AudioDevice::AudioDevice() = default;

bool AudioDevice::MakeContext(const int* attributes, std::string& why) {
    ALCcontext* context = alcCreateContext(Dev(device_), attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        why = "the sound device refused a context";
        return false;
    }
    context_ = context;
    alDistanceModel(AL_NONE);  // every sound is heard as it is, wherever it plays
    return true;
}

AudioDevice::~AudioDevice() {
    if (context_) {
        // Voices go first because OpenAL refuses to delete a buffer still attached to a source.
        // The context must go before the device, which cannot close while it has one.
        for (size_t i = 0; i < voices_.size(); ++i)
            if (voices_[i]) DestroyVoice(static_cast<int>(i));
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
}

AudioDevice::Voice* AudioDevice::Find(int voice) {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) ? voices_[voice].get() : nullptr;
}

int AudioDevice::CreateVoice() {
    ALuint source = 0;
    // Clears any earlier error, so the check below reports only on alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return -1;
    // The source stays at its default position, the origin, which relative to the listener means
    // no panning for mono clips.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    auto v = std::make_unique<Voice>();
    v->source = source;
    // Freed slots are reused so other handles keep their numbers: after destroying voice 1 of 0, 1
    // and 2, the next voice is 1 again. A handle kept past DestroyVoice may therefore reach a
    // different voice.
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i]) {
            voices_[i] = std::move(v);
            return static_cast<int>(i);
        }
    voices_.push_back(std::move(v));
    return static_cast<int>(voices_.size()) - 1;
}

void AudioDevice::DestroyVoice(int voice) {
    Voice* found = Find(voice);
    if (!found) return;
    Voice& v = *found;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    if (v.queue[0]) alDeleteBuffers(kStreamBuffers, v.queue);
    alDeleteSources(1, &v.source);
    voices_[voice].reset();
}

unsigned AudioDevice::BufferFor(const AudioClipPtr& clip) {
    if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The sample count already covers both channels of a stereo clip, so the byte size needs no
    // channel factor.
    alBufferData(buffer, FormatOf(clip->channels), clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    buffers_.emplace(clip, buffer);
    return buffer;
}

void AudioDevice::Start(int voice, const AudioClipPtr& clip, bool loop) {
    Voice* found = Find(voice);
    if (!found || !clip) return;
    Voice& v = *found;
    // OpenAL rejects a buffer change on a playing source, so the stop comes first. Detaching also
    // lets the source switch between a single buffer and a queue.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // also empties a stream's queue
    v.clip = clip;
    v.loop = loop;
    v.stream.reset();
    if (!clip->streamed) {
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
        alSourcePlay(v.source);
        return;
    }
    // Looping a stream is done by rewinding in Refill. With source looping on, played buffers
    // would not be reported as processed and Feed could not refill them.
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    v.stream = VorbisStream::Open(clip->file);
    if (!v.stream) return;
    if (!v.queue[0]) alGenBuffers(kStreamBuffers, v.queue);
    v.ended = false;
    v.scratch.resize(static_cast<size_t>(kStreamFrames) * v.stream->channels());
    // A sound shorter than the queue leaves the remaining buffers unqueued.
    for (ALuint buffer : v.queue)
        if (!Refill(v, buffer)) break;
    alSourcePlay(v.source);
}

bool AudioDevice::Refill(Voice& v, unsigned buffer) {
    const int channels = v.stream->channels();
    int filled = 0;
    bool rewound = false;  // and nothing read since: a stream that yields no samples ends
    // A loop may wrap inside one buffer without a gap: with 3000 frames left, filled reaches 3000,
    // Read returns 0, Rewind succeeds, and the next reads add 5192 frames from the start.
    while (filled < kStreamFrames && !v.ended) {
        const int n = v.stream->Read(v.scratch.data() + filled * channels, kStreamFrames - filled);
        if (n > 0) {
            filled += n;
            rewound = false;
        } else if (n == 0 && v.loop && !rewound && v.stream->Rewind()) {
            rewound = true;
        } else {
            v.ended = true;
            if (n < 0 || (v.loop && filled == 0))
                Debug::LogWarning("audio: " + v.clip->path + (n < 0 ? ": damaged audio data" : ": no samples to play") + ", stopped");
        }
    }
    // Frames read before the end or an error are still queued, as a shorter last buffer.
    if (filled == 0) return false;
    alBufferData(buffer, FormatOf(channels), v.scratch.data(), static_cast<ALsizei>(filled * channels * sizeof(int16_t)),
                 v.stream->sampleRate());
    alSourceQueueBuffers(v.source, 1, &buffer);
    return true;
}

void AudioDevice::Feed(Voice& v) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !v.ended) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(v.source, 1, &buffer);
        if (!Refill(v, buffer)) break;
    }
    // A long stall drains the queue and stops the source: carry on from what is queued.
    ALint state = 0, queued = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    // After the end, played buffers stay in the queue, so restarting then would repeat old sound.
    if (state == AL_STOPPED && queued > 0 && !v.ended) alSourcePlay(v.source);
}

void AudioDevice::Stop(int voice) {
    Voice* found = Find(voice);
    if (!found) return;
    Voice& v = *found;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    // Without a stream, Service skips this voice; its source and buffers remain for the next
    // Start.
    v.stream.reset();
    v.clip.reset();
}

void AudioDevice::SetGainAndPitch(int voice, float gain, float pitch) {
    if (Voice* v = Find(voice)) {
        alSourcef(v->source, AL_GAIN, gain);
        alSourcef(v->source, AL_PITCH, pitch);
    }
}

void AudioDevice::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

void AudioDevice::Service() {
    for (auto& v : voices_)
        if (v && v->stream) Feed(*v);
}

void AudioDevice::Render(int16_t* out, int frames) {
    // Without a loopback device, out is left untouched.
    if (loopback_ && frames > 0) RenderLoopback(device_, out, frames);
}

}  // namespace engine
