// The save singleton: reads "savedata.json" once per run, keeps the record, writes it back on request,
// on focus loss and when it is destroyed.
#pragma once

#include <optional>
#include <string>

#include "game_flow/CustomSaveData.h"
#include "platform/core/Component.h"

class CSaveData : public engine::Behaviour {
public:
    std::string m_SaveDataPath;
    bool m_IsFirstLoad = true;
    std::optional<CustomSaveData> m_SaveData;

    static CSaveData* Instance() { return instance.Get(); }
    std::optional<CustomSaveData>& saveData() { return m_SaveData; }

    void Load();
    // False when the file could not be written (the record in memory stays as it is).
    bool Save();

    void Awake() override;
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;

    static void Fields(engine::FieldList<CSaveData>& f);

private:
    static constexpr size_t kMaxSaveBytes = 4u << 20;

    std::optional<CustomSaveData> LoadFromJson(const std::string& filePath);
    // Keeps the damaged file's bytes under a fresh .bad name; when that fails, saving stops for this run.
    void KeepDamagedFile(const std::string& filePath, const std::string& bytes, const std::string& what,
                         const std::string& outcome);
    bool SaveToJson(const std::string& filePath, const CustomSaveData& data);
    std::string m_KeptOriginalFailure;  // why the damaged original could not be kept; saves are refused
    static inline engine::Ref<CSaveData> instance;
};
