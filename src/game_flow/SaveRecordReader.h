// Turns a parsed save file into the record through the record's own field list: a member of the
// wrong type or outside its field's range is repaired alone (every good member and list entry is
// kept), and each repair is named. The ranges are the record's; what is done with a value outside
// them is decided here.
#pragma once

#include <string>
#include <vector>

#include "game_flow/CustomSaveData.h"
#include "platform/storage/JsonReader.h"

struct SaveRecordRead {
    CustomSaveData record;
    std::vector<std::string> repairs;  // "m_HaveStar (not a 32-bit integer: 4294967296, now 2147483647)"
};

// `file` must be a JSON object of today's format (SaveFormat::Migrate lifts an older one). Absent
// members read as 0 or empty; unknown members are ignored.
SaveRecordRead ReadSaveRecord(const engine::Json& file);
