// The worn skin in the settings store, checked against the skins the record owns.
#include "game_flow/WornSkin.h"

#include <string>

#include "game_flow/CParameter.h"
#include "game_flow/CustomSaveData.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

using namespace engine;

// Carries the worn skin between runs as an index in the settings store: Remember writes it,
// Restore checks it against the record's flags. The record must be loaded and sized before
// Restore.
void WornSkin::Restore(CParameter& catalogue, const CustomSaveData* record) {
    const SettingsStore* store = SettingsStore::Current();
    if (!store || !store->HasKey(kSettingsKey) || !record) return;
    const int skin = store->GetInt(kSettingsKey, -1);
    const auto& flags = record->m_SkinFlag;
    // The range tests guard the index: with 3 flags, 3 fails the size test and -1 the sign test
    // before flags is read.
    if (skin < 0 || skin >= static_cast<int>(flags.size()) || flags[static_cast<size_t>(skin)] == 0) {
        Debug::LogWarning("settings: the worn skin " + std::to_string(skin) + " is not owned; wearing skin " +
                          std::to_string(catalogue.m_UseModelIndex));
        return;
    }
    catalogue.m_UseModelIndex = skin;
}

void WornSkin::Remember(int skin) {
    SettingsStore* store = SettingsStore::Current();
    if (!store) return;
    store->SetInt(kSettingsKey, skin);
    store->Save();
}
