// The music option gate in front of the sound manager.
#include "game_flow/AdsMusic.h"

#include "game_flow/CSaveData.h"
#include "services/SoundManager.h"

void SetMusicAroundAds(bool on) {
    CSaveData* save = CSaveData::Instance();
    if (!save || !save->m_SaveData || save->m_SaveData->m_BGMOp == 0 || !SoundManager::instance) return;
    SoundManager::instance->SetMusic(on);
}
