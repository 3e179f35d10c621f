// The sound of a run: the default device in the window, a loopback device rendering into a WAV file
// with --audio-out, and nothing at all otherwise (headless runs stay silent and open no device).
#pragma once

#include <memory>

#include "harness/HarnessOptions.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavWriter.h"

class HarnessAudio {
public:
    static constexpr int kFileSampleRate = 44100;

    // False only when the WAV file was asked for and cannot be made (the reason is printed).
    bool Open(const HarnessOptions& options);
    engine::AudioSystem& system() { return *system_; }
    // Finishes the WAV file; false when it could not be written.
    bool Close();

private:
    std::unique_ptr<engine::AudioDevice> device_;
    std::unique_ptr<engine::WavWriter> wav_;
    std::unique_ptr<engine::AudioSystem> system_;
};
