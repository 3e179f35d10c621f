/*
 * Hands the clip to the manager's static entry point, so a press without a manager does nothing.
 */
#include "services/SoundPlayerButton.h"

#include "platform/data/FieldList.h"
#include "services/SoundManager.h"

void SoundPlayerButton::Play(engine::AudioClipPtr clip) { SoundManager::PlaySingleSt(clip); }

void SoundPlayerButton::Fields(engine::FieldList<SoundPlayerButton>&) {}
