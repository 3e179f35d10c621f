// Save file reading and writing. The file is one compact JSON object and a line feed.
#include "game_flow/CSaveData.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/RecordJson.h"
#include "platform/storage/FileStore.h"
#include "platform/core/AppPaths.h"

using namespace engine;

void CSaveData::Awake() {
    if (instance) {  // a scene loaded again brings a second copy
        Destroy(&gameObject());
        return;
    }
    instance = this;
    m_SaveDataPath = AppPaths::persistentDataPath() + "/savedata.json";
    DontDestroyOnLoad(gameObject());
}

void CSaveData::Load() {
    if (!m_IsFirstLoad) return;
    m_SaveData = LoadFromJson(m_SaveDataPath);
    if (!m_SaveData) {
        m_SaveData = CustomSaveData{};
        m_SaveData->m_BGMOp = 1;
        m_SaveData->m_SEOp = 1;
    }
    m_IsFirstLoad = false;
}

std::optional<CustomSaveData> CSaveData::LoadFromJson(const std::string& filePath) {
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec)) return std::nullopt;
    std::optional<std::string> text = ReadWholeFile(filePath);
    std::optional<CustomSaveData> record = text ? RecordFromJson<CustomSaveData>(*text) : std::nullopt;
    if (!record) {
        // Keep the unreadable file instead of letting the next save overwrite it.
        const bool moved = MoveAside(filePath, ".bad");
        Debug::Log("The save file " + filePath + " could not be read; " +
                   (moved ? "it was moved to " + filePath + ".bad" : std::string("it could not be moved aside")) +
                   " and a new record is used.");
    }
    return record;
}

bool CSaveData::Save() {
    if (!m_SaveData) return false;
    return SaveToJson(m_SaveDataPath, *m_SaveData);
}

bool CSaveData::SaveToJson(const std::string& filePath, const CustomSaveData& data) {
    Debug::Log(filePath);
    const std::string json = RecordToJson(data);
    Debug::Log(json);
    if (WriteWholeFileAtomic(filePath, json + "\n")) return true;
    Debug::Log("The save file " + filePath + " could not be written; the progress is kept in memory.");
    return false;
}

void CSaveData::OnApplicationFocus(bool focus) {
    if (!focus && instance == this) Save();
}

void CSaveData::OnDestroy() {
    if (instance != this) return;
    Save();
    instance = nullptr;
}
