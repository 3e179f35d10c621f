// The sound device over OpenAL Soft: the default output, or a loopback device whose mix is pulled by
// the caller (rendering to a file, in step with the frames). Voices are OpenAL sources; short clips
// play from one shared buffer each, streamed clips are decoded into a queue while they play.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

class VorbisStream;

class AudioDevice {
public:
    // None when there is no usable output (*why says why).
    static std::unique_ptr<AudioDevice> OpenDefault(std::string& why);
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate, std::string& why);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    int sampleRate() const { return sampleRate_; }
    bool isLoopback() const { return loopback_; }

    int CreateVoice();  // -1 when the device has no more sources
    void DestroyVoice(int voice);
    void Start(int voice, const AudioClipPtr& clip, bool loop);
    void Stop(int voice);
    void SetGainAndPitch(int voice, float gain, float pitch);
    void SetMasterGain(float gain);

    // Keeps streamed voices fed; once per frame.
    void Service();
    // Loopback only: mixes the next `frames` stereo frames into `out` (interleaved, 2 per frame).
    void Render(int16_t* out, int frames);

private:
    struct Voice;
    AudioDevice();
    bool MakeContext(const int* attributes, std::string& why);
    unsigned BufferFor(const AudioClipPtr& clip);
    Voice* Find(int voice);
    void Feed(Voice& v);
    bool Refill(Voice& v, unsigned buffer);  // false when the stream had nothing more

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    int sampleRate_ = 44100;
    bool loopback_ = false;
    std::vector<std::unique_ptr<Voice>> voices_;  // by voice number; null when free
    std::map<AudioClipPtr, unsigned> buffers_;    // one per short clip, for the device's life
};

}  // namespace engine
