// The twenty skins as they are authored here; the character baker writes them to their files.
#pragma once

#include <vector>

#include "player/CharacterStyle.h"

namespace characters {

// Index = skin number.
std::vector<CharacterStyle> AllStyles();

}  // namespace characters
