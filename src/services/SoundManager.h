// The sound singleton: one source for music, one for effects; plays one effect at a time and switches
// music and effects on and off through their sources' enabled state.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class SoundManager : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> efxSource;
    engine::Ref<engine::AudioSource> musicSource;
    static inline engine::Ref<SoundManager> instance;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;

    void Awake() override;

    // Plays the clip on the effects source, cutting off the effect that is playing.
    void PlaySingle(const engine::AudioClipPtr& clip);
    // PlaySingle on the instance, if there is one.
    static void PlaySingleSt(const engine::AudioClipPtr& clip);
    // One of the clips at random, at a random pitch that stays for later effects.
    void RandomizeSfx(const std::vector<engine::AudioClipPtr>& clips);
    void SetMusic(bool bOn);
    void SetSFX(bool bOn);

    static void Fields(engine::FieldList<SoundManager>& f);
};
