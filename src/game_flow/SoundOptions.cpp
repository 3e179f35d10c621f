// The option values of the save record, applied to the sound manager.
#include "game_flow/SoundOptions.h"

#include "game_flow/CSaveData.h"
#include "services/SoundManager.h"

// Passes the record's music and effects options to the sound manager, where any value but 0 means
// on. Around ads only the music is switched and the stored option stays unchanged, so muted music
// can return.
void ApplyStoredSoundSwitches() {
    CSaveData* save = CSaveData::Instance();
    SoundManager* sound = SoundManager::instance.Get();
    if (!save || !save->m_SaveData || !sound) return;
    sound->SetMusic(save->m_SaveData->m_BGMOp != 0);
    sound->SetSFX(save->m_SaveData->m_SEOp != 0);
}

void SetMusicAroundAds(bool on) {
    CSaveData* save = CSaveData::Instance();
    if (!save || !save->m_SaveData || save->m_SaveData->m_BGMOp == 0 || !SoundManager::instance) return;
    SoundManager::instance->SetMusic(on);
}
