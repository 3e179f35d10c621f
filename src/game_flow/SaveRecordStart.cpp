// Loading, sizing and saving the record at the start of a run.
#include "game_flow/SaveRecordStart.h"

#include "game_flow/CParameter.h"
#include "game_flow/CSaveData.h"
#include "services/SoundSwitches.h"

CParameter* StartSaveRecord(engine::GameObject** catalogueObject, std::optional<int> skinCount) {
    CSaveData* save = CSaveData::Instance();
    if (save) save->Load();
    CParameter* catalogue = CParameter::FindOrMake(catalogueObject);
    if (save && save->m_SaveData) {
        if (skinCount && save->m_SaveData->m_SkinNum != *skinCount) save->m_SaveData->SkinInit(*skinCount);
        save->Save();
    }
    ApplyStoredSoundSwitches();
    return catalogue;
}
