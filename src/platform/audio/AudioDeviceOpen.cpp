// Opening OpenAL Soft's default output or its loopback device (ALC_SOFT_loopback), on the desktop.
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <cstdlib>

#include "platform/audio/AudioDeviceOpen.h"

namespace engine {
namespace {
// Opens one of two kinds of OpenAL device and wraps it in an AudioDevice with a current context.
// OpenDefault silences the libraries' messages, then takes the system output. OpenLoopback looks
// up the extension's entry points, checks the format and fixes it in the context. These pointers
// are shared by the process and must be filled by OpenLoopback before RenderLoopback is called.
LPALCLOOPBACKOPENDEVICESOFT loopbackOpen = nullptr;
LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

// OpenAL Soft and the ALSA library it loads print every failed probe of a missing sound card; the
// caller reports the outcome in one line instead.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLibraries() {
    // The last 0 means a level already set in the environment is kept.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    // ALSA is looked up at run time, so a system without it just skips this. The handle is not
    // closed, which keeps the library loaded with the handler in place.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY))
        if (auto set = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault(std::string& why) {
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no sound device";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used here.
    std::unique_ptr<AudioDevice> d(new AudioDevice);
    // From here on the wrapper owns the device: each early return below closes it through the
    // destructor, even when no context was made.
    d->device_ = device;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    // OpenAL Soft falls back to a device that discards everything when it finds no sound card.
    if (name && std::string(name) == "No Output") {
        why = "no sound device";
        return nullptr;
    }
    if (!d->MakeContext(nullptr, why)) return nullptr;
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    // The output may run at another rate than the default 44100, which stays if the query gives
    // nothing.
    if (rate > 0) d->sampleRate_ = rate;
    return d;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, std::string& why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        why = "OpenAL has no loopback device";
        return nullptr;
    }
    loopbackOpen = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = loopbackOpen ? loopbackOpen(nullptr) : nullptr;
    if (!device || !formatSupported || !renderSamples) {
        why = "the loopback device cannot be opened";
        // No wrapper owns the device yet, so it is closed by hand.
        if (device) alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice);
    d->device_ = device;
    d->loopback_ = true;
    d->sampleRate_ = sampleRate;
    // Asked before the context is made, since the context is created with exactly this format.
    if (!formatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        why = "the loopback device cannot render 16-bit stereo at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // Pairs of name and value, closed by a 0. They settle what each render call writes: two 16-bit
    // samples per frame, at the caller's rate.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                              ALC_FREQUENCY, sampleRate, 0};
    if (!d->MakeContext(attributes, why)) return nullptr;
    return d;
}

void RenderLoopback(void* device, int16_t* out, int frames) {
    // The count is in frames, so 735 of them fill 1470 values of the buffer.
    renderSamples(static_cast<ALCdevice*>(device), out, frames);
}

}  // namespace engine
