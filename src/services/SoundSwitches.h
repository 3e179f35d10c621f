// The stored music and effects switches of the save record, applied to the sound manager.
#pragma once

// Needs the save singleton with its record and the sound manager; without either it does nothing.
void ApplyStoredSoundSwitches();
