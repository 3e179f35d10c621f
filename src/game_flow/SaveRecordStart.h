// What the title's first frame does for the save record, shared with a start straight into a stage.
#pragma once

#include <optional>

#include "platform/core/GameObject.h"

class CParameter;

// Loads the save record (once per run), finds or makes the stage catalogue (a new one sizes the
// record's star list to the stage count), sizes the skin flags to `skinCount` (none: the title's
// skin count, read from its scene), writes the record back and applies its music and effects
// switches. Answers the catalogue, or null when its resource is missing.
CParameter* StartSaveRecord(engine::GameObject** catalogueObject, std::optional<int> skinCount);

// The number of skins the title's character set-up lists in the title scene's data; none when the
// scene cannot be read.
std::optional<int> TitleSkinCount();
