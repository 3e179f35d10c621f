// A small synthesizer: notes of simple waves with an envelope and a swept filter, mixed into a buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Triangle, Saw, Square, Noise, Pluck };

struct Note {
    Wave wave = Wave::Sine;
    double at = 0.0;        // start, seconds
    double length = 0.2;    // held, seconds (the release follows)
    double freq = 440.0;    // Hz at the start ...
    double freqEnd = 0.0;   // ... and at the end of the hold (0: no glide)
    double attack = 0.005, decay = 0.1, sustain = 1.0, release = 0.1;  // seconds, level 0..1
    double gain = 0.5;
    double cutoff = 0.0;     // low-pass (or band-pass) in Hz at the start; 0: none
    double cutoffEnd = 0.0;  // at the end of the hold (0: same)
    bool bandPass = false;
    double resonance = 0.7;  // 0.5 (soft) to ~4 (sharp)
    double vibrato = 0.0;    // depth in semitones, at 5 Hz after the attack
    double harmonic2 = 0.0;  // a second harmonic mixed into sine waves
    double detune = 0.0;     // cents of a second copy of the wave (chorus)
    uint32_t seed = 1;       // for noise and plucks
};

// Frequency of a note name: "A4" = 440, "C#5", "Bb3".
double NoteFrequency(const std::string& name);

// Adds the note into `out` (mono). With `wrap` the tail that runs past the end continues at the start,
// so a buffer that loops has no seam.
void Render(const Note& note, int sampleRate, std::vector<float>& out, bool wrap);

// Soft-limits and scales to the peak level, then converts.
std::vector<int16_t> Master(const std::vector<float>& mix, double peak);

}  // namespace synth
