// The skin being worn, kept in the settings store so that it is worn again after a restart (the
// save record has no member for it).
#pragma once

class CParameter;
struct CustomSaveData;

namespace WornSkin {

inline constexpr const char* kSettingsKey = "WornSkin";

// Puts the stored skin on the catalogue when the record owns it; otherwise (none stored, a skin
// not owned or out of range, no store) the catalogue keeps its own.
void Restore(CParameter& catalogue, const CustomSaveData* record);
// Stores the skin now being worn.
void Remember(int skin);

}  // namespace WornSkin
