// The clips as data: effects are lists of notes, the music a song of sections over chords, a melody,
// a bass line and drums. Read from the JSON description kept next to this tool.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Synth.h"

namespace synth {

struct Clip {
    std::string file;     // "jump.ogg"
    double length = 0.0;  // seconds
    bool loop = false;    // tails wrap round to the start
    double peak = 0.8;    // output level, 0..1
    float quality = 0.3f; // Vorbis quality, -0.1..1
    std::vector<Note> notes;
};

// A note from its JSON members on top of `base` (an instrument).
Note ReadNote(const nlohmann::json& j, Note base = {});
Clip ReadEffect(const nlohmann::json& j);
Clip ReadMusic(const nlohmann::json& j);
// Every clip of the description; throws on a malformed one.
std::vector<Clip> ReadSoundBook(const nlohmann::json& j);

}  // namespace synth
