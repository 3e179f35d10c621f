// The sound of a run: the default device in the window, a loopback device rendering into a WAV file
// with --audio-out, and nothing at all otherwise (headless runs stay silent and open no device).
#pragma once

#include <memory>

#include "harness/HarnessOptions.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/WavWriter.h"
#include "platform/systems/EngineSystems.h"

class HarnessAudio {
public:
    static constexpr int kFileSampleRate = 44100;

    explicit HarnessAudio(engine::EngineSystems& systems) : systems_(systems) {}
    ~HarnessAudio() { systems_.DisableAudio(); }  // before the device goes
    HarnessAudio(const HarnessAudio&) = delete;
    HarnessAudio& operator=(const HarnessAudio&) = delete;

    // Switches the systems' audio on; false only when the WAV file was asked for and cannot be made
    // (the reason is printed).
    bool Open(const HarnessOptions& options);
    // Switches it off and finishes the WAV file; false when it could not be written.
    bool Close();

private:
    engine::EngineSystems& systems_;
    std::unique_ptr<engine::AudioDevice> device_;
    std::unique_ptr<engine::WavWriter> wav_;
};
