/*
 * Open picks the output and hands it to the systems; Close undoes this in a fixed order. The mix
 * callback holds a bare pointer to the WAV writer, so the systems' audio must be off before the
 * file is finished.
 */
#include "harness/HarnessAudio.h"

#include <cstdio>

#include "platform/core/Log.h"

using namespace engine;

bool HarnessAudio::Open(const HarnessOptions& o) {
    std::string why;
    if (!o.audioOutFile.empty()) {
        device_ = AudioDevice::OpenLoopback(kFileSampleRate, why);
        if (!device_) {
            std::fprintf(stderr, "flingdoll: cannot render the sound: %s\n", why.c_str());
            return false;
        }
        wav_ = std::make_unique<WavWriter>(o.audioOutFile, kFileSampleRate, 2);
        if (!wav_->isOpen()) {
            std::fprintf(stderr, "flingdoll: cannot write the sound file %s\n", o.audioOutFile.c_str());
            return false;
        }
        systems_.EnableAudio(device_.get(), [w = wav_.get()](const int16_t* mix, int frames) { w->Write(mix, frames); });
        return true;
    }
    if (!o.headless) {
        device_ = AudioDevice::OpenDefault(why);
        if (!device_) Debug::Log("Audio: " + why + "; the game runs silent.");
    }
    // The pointer is null when headless or when no default device opened; neither counts as a
    // failure.
    systems_.EnableAudio(device_.get());
    return true;
}

bool HarnessAudio::Close() {
    systems_.DisableAudio();
    device_.reset();
    return !wav_ || wav_->Close();
}
