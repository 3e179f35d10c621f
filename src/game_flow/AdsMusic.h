// The music around the ads the game starts: off while one is on screen, on again after it.
#pragma once

// Switches the music for a player who has the music option on; does nothing for one who has it off,
// or when there is no save record to ask or no sound manager.
void SetMusicAroundAds(bool on);
