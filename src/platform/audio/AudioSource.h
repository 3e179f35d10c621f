// A component that plays one clip at a time: volume, pitch, looping, playing when enabled. A disabled
// source is silent. The state here is the truth; the audio system mirrors it on the device.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // playback speed, 0.5 to 2
    bool loop = false;
    bool playOnAwake = true;  // plays whenever it is enabled

    AudioSource();
    ~AudioSource() override;

    // Starts the clip from its beginning, cutting off what played; nothing when disabled or without a clip.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return position_; }  // seconds into the clip

    void OnEnable() override;
    void OnDisable() override;

    // Moves the play position on by dt seconds at the source's pitch; a clip that ends stops.
    void Advance(float dt);

    // Every live source, in creation order.
    static const std::vector<AudioSource*>& All();

    static void Fields(FieldList<AudioSource>& f);

private:
    friend class AudioSystem;
    bool playing_ = false;
    float position_ = 0.0f;
    int playCount_ = 0;  // one more at every Play, so the device knows to start again
    // The device's side, kept by the audio system.
    int voice_ = -1;
    int voicePlayCount_ = -1;
};

}  // namespace engine
