// The first sound manager of the run stays; those of later scene loads remove themselves.
#include "services/SoundManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/data/FieldList.h"

using namespace engine;

// Keeps one manager across scene loads and drives its two audio sources. RandomizeSfx and the
// static PlaySingleSt both end in PlaySingle, which puts the clip on the single effects source; a
// source that is not set makes the calls on it do nothing.
void SoundManager::Awake() {
    if (!instance)
        instance = this;
    else if (instance != this)
        Destroy(&gameObject());
    DontDestroyOnLoad(gameObject());
}

void SoundManager::PlaySingle(const AudioClipPtr& clip) {
    if (!efxSource) return;
    efxSource->clip = clip;
    efxSource->Stop();
    efxSource->Play();
}

void SoundManager::PlaySingleSt(const AudioClipPtr& clip) {
    if (instance) instance->PlaySingle(clip);
}

void SoundManager::RandomizeSfx(const std::vector<AudioClipPtr>& clips) {
    if (clips.empty()) return;
    // The index must stay below the size, so this relies on the integer Range leaving out its
    // upper bound.
    const int randomIndex = Random::Range(0, static_cast<int>(clips.size()));
    const float randomPitch = Random::Range(lowPitchRange, highPitchRange);
    if (efxSource) efxSource->pitch = randomPitch;
    PlaySingle(clips[randomIndex]);
}

void SoundManager::SetMusic(bool bOn) {
    // The source is touched only on a real change, so repeating the same setting does not disturb
    // it.
    if (musicSource && musicSource->enabled() != bOn) musicSource->SetEnabled(bOn);
}

void SoundManager::SetSFX(bool bOn) {
    if (efxSource && efxSource->enabled() != bOn) efxSource->SetEnabled(bOn);
}

void SoundManager::Fields(engine::FieldList<SoundManager>& f) {
    f("efxSource", &SoundManager::efxSource);
    f("musicSource", &SoundManager::musicSource);
    f("lowPitchRange", &SoundManager::lowPitchRange);
    f("highPitchRange", &SoundManager::highPitchRange);
}
