// Sources to voices, once per frame.
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
// Carries the state of the sources over to device voices, once per tick. For each source Sync
// starts, adjusts or stops its voice, and then its own clock advances. After that the master gain
// follows the presence of an enabled listener, streams are fed, and a loopback device has its mix
// pulled for the sink. The device is used until the destructor has released the voices, so it must
// outlive the system.
AudioSystem* current = nullptr;

bool AnyListener() {
    for (AudioListener* l : Engine::Current().FindObjectsOfType<AudioListener>())
        if (l->enabled()) return true;
    return false;
}
}  // namespace

AudioSystem::AudioSystem(AudioDevice* device, Sink sink) : device_(device), sink_(std::move(sink)) { current = this; }

AudioSystem::~AudioSystem() {
    if (current == this) current = nullptr;
    for (AudioSource* s : AudioSource::All()) Release(*s);
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::Render() { Tick(Time::deltaTime()); }

void AudioSystem::Tick(float dt) {
    for (AudioSource* s : AudioSource::All()) {
        // A copy about to be removed at the end of this frame is never heard.
        const bool heard = s->isPlaying() && !s->gameObject().IsDestroyQueued();
        // Sync comes before Advance, so a clip shorter than one frame still reaches the device
        // before its state turns to stopped.
        if (device_) Sync(*s, heard);
        s->Advance(dt);
    }
    if (!device_) return;
    device_->SetMasterGain(AnyListener() ? 1.0f : 0.0f);
    device_->Service();
    if (!device_->isLoopback()) return;
    // Whole frames only; the fraction is carried over. At 44100 Hz and 1/144 s, 306.25 are due:
    // 306 are rendered, and the saved quarters make the fourth tick 307.
    framesDue_ += static_cast<double>(dt) * device_->sampleRate();
    const int frames = static_cast<int>(std::floor(framesDue_));
    framesDue_ -= frames;
    mix_.resize(static_cast<size_t>(frames) * 2);
    device_->Render(mix_.data(), frames);
    if (sink_) sink_(mix_.data(), frames);
}

void AudioSystem::Sync(AudioSource& s, bool heard) {
    if (!heard) {
        // A count of -1 marks a voice as already stopped, so an idle source does not stop it again
        // each tick. The voice itself is kept for the next Play.
        if (s.voice_ >= 0 && s.voicePlayCount_ >= 0) device_->Stop(s.voice_);
        s.voicePlayCount_ = -1;
        return;
    }
    if (s.voice_ < 0) s.voice_ = device_->CreateVoice();
    // With no voice to be had the source runs on unheard, and the next tick asks again.
    if (s.voice_ < 0) return;
    device_->SetGainAndPitch(s.voice_, std::clamp(s.volume, 0.0f, 1.0f), std::clamp(s.pitch, 0.5f, 2.0f));
    // Differs after a new Play, or after a stop reset it to -1; equal counts leave the running
    // sound alone.
    if (s.voicePlayCount_ != s.playCount_) {
        device_->Start(s.voice_, s.clip, s.loop);
        s.voicePlayCount_ = s.playCount_;
    }
}

void AudioSystem::Release(AudioSource& source) {
    if (device_ && source.voice_ >= 0) device_->DestroyVoice(source.voice_);
    source.voice_ = -1;
    source.voicePlayCount_ = -1;
}

}  // namespace engine
