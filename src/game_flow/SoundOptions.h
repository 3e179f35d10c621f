// The save record's music and effects options, the one place they reach the sound manager.
#pragma once

// Sets the music and effects as the record stores them. Needs the save singleton with its record and
// the sound manager; without either it does nothing.
void ApplyStoredSoundSwitches();

// The music around the ads the game starts: off while one is on screen, on again after it. Switches
// the music for a player who has the music option on; does nothing for one who has it off, or when
// there is no save record to ask or no sound manager.
void SetMusicAroundAds(bool on);
