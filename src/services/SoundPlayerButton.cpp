#include "services/SoundPlayerButton.h"

#include "services/SoundManager.h"

void SoundPlayerButton::Play(engine::AudioClipPtr clip) { SoundManager::PlaySingleSt(clip); }
