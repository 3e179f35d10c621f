// Save file reading and writing. The file is one compact JSON object and a line feed.
#include "game_flow/CSaveData.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "game_flow/SaveFormat.h"
#include "game_flow/SaveRecordReader.h"
#include "platform/data/FieldList.h"
#include "platform/data/RecordJson.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/FileStore.h"
#include "platform/core/AppPaths.h"

using namespace engine;

// Reads the save record once, holds it in memory and writes it back. Awake must run before Load
// because it sets the path; Load then leaves a record in place, either from the file or a fresh
// one. When a file is unreadable or damaged, LoadFromJson tries to keep a copy of it. If that
// fails, m_KeptOriginalFailure is filled and SaveToJson refuses to write for the rest of the run.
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
    // Later calls do nothing, so progress held in memory is not replaced by the older file.
    if (!m_IsFirstLoad) return;
    m_SaveData = LoadFromJson(m_SaveDataPath);
    if (!m_SaveData) m_SaveData = CustomSaveData::Fresh();
    m_IsFirstLoad = false;
}

std::optional<CustomSaveData> CSaveData::LoadFromJson(const std::string& filePath) {
    SweepTemporaries(filePath);  // left by a save that was cut off
    const DataFile file = DataFile::Read(filePath, kMaxSaveBytes);
    // No file is the normal first run: nothing is logged and saving stays allowed.
    if (file.status == DataFile::Status::Missing) return std::nullopt;
    if (file.status == DataFile::Status::Refused) {
        // A regular file too large to read is copied as it is on disk; anything else is left alone.
        std::string reason = file.error;
        const std::optional<std::string> kept = file.regular ? KeepCopyOfFile(filePath, &reason) : std::nullopt;
        // The reason starts as the read error, so a file that is not copied at all still passes on
        // a cause. SaveToJson refuses to write while this text is not empty.
        if (!kept) m_KeptOriginalFailure = reason;
        Debug::Log("The save file " + filePath + " cannot be read (" + file.error + "); " +
                   (kept ? "it was kept as " + *kept + "; a new record is used."
                         : "a new record is used and nothing is saved over it in this run."));
        return std::nullopt;
    }
    std::string error;
    std::optional<Json> json = ParseJson(file.bytes, error, {.maxBytes = kMaxSaveBytes});
    // Valid JSON of another kind, such as [1, 2], is handled like a syntax error.
    if (!json || !json->is_object()) {
        KeepDamagedFile(filePath, file.bytes, "cannot be read (" + (json ? std::string("not a JSON object") : error) + ")",
                        "a new record is used");
        return std::nullopt;
    }
    // Migration changes the raw JSON, so it has to come before the record is read from it.
    SaveFormat::Migrate(*json);
    SaveRecordRead read = ReadSaveRecord(*json);
    // The repaired record is used, but the next save would overwrite the damaged file, so its
    // original bytes are set aside first.
    if (!read.repairs.empty()) {
        std::string names;
        for (const std::string& r : read.repairs) names += (names.empty() ? "" : ", ") + r;
        KeepDamagedFile(filePath, file.bytes, "had damaged members", "repaired: " + names);
    }
    return read.record;
}

void CSaveData::KeepDamagedFile(const std::string& filePath, const std::string& bytes, const std::string& what,
                                const std::string& outcome) {
    std::string reason;
    if (const std::optional<std::string> kept = KeepCopy(filePath, bytes, &reason)) {
        Debug::Log("The save file " + filePath + " " + what + "; it was kept as " + *kept + "; " + outcome + ".");
        return;
    }
    m_KeptOriginalFailure = reason;
    Debug::Log("The save file " + filePath + " " + what + "; no copy of it could be kept (" + reason + "); " + outcome +
               " and nothing is saved over it in this run.");
}

bool CSaveData::Save() {
    // Before Load there is no record, and an existing file must not be replaced by nothing.
    if (!m_SaveData) return false;
    return SaveToJson(m_SaveDataPath, *m_SaveData);
}

bool CSaveData::SaveToJson(const std::string& filePath, const CustomSaveData& data) {
    Debug::Log(filePath);
    if (!m_KeptOriginalFailure.empty()) {
        Debug::Log("The save file " + filePath + " is not written: its damaged original could not be kept (" +
                   m_KeptOriginalFailure + ").");
        return false;
    }
    const std::string json = RecordToJson(data);
    Debug::Log(json);
    if (WriteWholeFileAtomic(filePath, json + "\n")) return true;
    Debug::Log("The save file " + filePath + " could not be written; the progress is kept in memory.");
    return false;
}

void CSaveData::OnApplicationFocus(bool focus) {
    // Saves when focus is lost, not when it returns, and only from the registered instance.
    if (!focus && instance == this) Save();
}

// The test keeps a second copy, destroyed by Awake, from saving or from clearing the instance that
// is still in use.
void CSaveData::OnDestroy() {
    if (instance != this) return;
    Save();
    instance = nullptr;
}

void CSaveData::Fields(engine::FieldList<CSaveData>& f) {
    f("m_SaveDataPath", &CSaveData::m_SaveDataPath);
    f("m_IsFirstLoad", &CSaveData::m_IsFirstLoad);
    f("m_SaveData", &CSaveData::m_SaveData);
}
