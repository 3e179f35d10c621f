// The browser's sound: emscripten's OpenAL over Web Audio. Its audio context starts suspended and
// resumes on the page's first touch, click or key, as browsers require. There is no loopback device.
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/audio/AudioDeviceOpen.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no Web Audio in this browser";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice);
    d->device_ = device;
    if (!d->MakeContext(nullptr, why)) return nullptr;
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    if (rate > 0) d->sampleRate_ = rate;
    return d;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int, std::string& why) {
    why = "the browser's OpenAL has no loopback device";
    return nullptr;
}

void RenderLoopback(void*, int16_t*, int) {}

}  // namespace engine
