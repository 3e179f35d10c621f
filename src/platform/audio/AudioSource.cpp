// Play state of a source, advanced frame by frame.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/data/FieldList.h"

namespace engine {
namespace {
// The list is a static inside the function, so it exists by the time the first source registers,
// even one constructed during static initialisation.
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> all;
    return all;
}
}  // namespace

AudioSource::AudioSource() { Registry().push_back(this); }

AudioSource::~AudioSource() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
    if (AudioSystem* system = AudioSystem::Current()) system->Release(*this);
}

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    playing_ = true;
    position_ = 0.0f;
    // A restart during playback leaves playing_ true, so this count is the only lasting trace of
    // it.
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(float dt) {
    if (!playing_ || !clip) return;
    const float length = clip->length();
    position_ += dt * std::clamp(pitch, 0.5f, 2.0f);
    if (position_ < length) return;
    // The overshoot is carried into the next round: a 2 s clip reaching 2.3 s continues at 0.3 s.
    // A clip of zero length stops even when looping, since fmod by zero gives NaN.
    if (loop && length > 0.0f)
        position_ = std::fmod(position_, length);
    else
        Stop();
}

void AudioSource::Fields(FieldList<AudioSource>& f) {
    f("clip", &AudioSource::clip);
    f("volume", &AudioSource::volume);
    f("pitch", &AudioSource::pitch);
    f("loop", &AudioSource::loop);
    f("playOnAwake", &AudioSource::playOnAwake);
    f("isPlaying", &AudioSource::playing_);
}

}  // namespace engine
