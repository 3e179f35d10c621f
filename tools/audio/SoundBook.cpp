// Description to notes.
#include "SoundBook.h"

#include <sstream>
#include <stdexcept>

namespace synth {
namespace {
// Turns the parsed JSON description into clips whose notes carry times in seconds and frequencies
// in Hz, ready to be rendered. Effects and instruments both go through ReadNote, which lays the
// members present over a base note, so what the JSON leaves out keeps its value. ReadMusic then
// places copies of the instruments on a grid of beats and bars. A missing required key, a wrong
// type, an unknown wave or a bad note name throws, and nothing here catches it.
Wave WaveNamed(const std::string& s) {
    // Same order as enum Wave, because the index found is cast straight to it.
    static const char* names[] = {"sine", "triangle", "saw", "square", "noise", "pluck"};
    for (int i = 0; i < 6; ++i)
        if (s == names[i]) return static_cast<Wave>(i);
    throw std::runtime_error("unknown wave '" + s + "'");
}

// Leaves v as it was when the key is absent; a key that is present with the wrong type throws.
template <class T>
void Take(const nlohmann::json& j, const char* key, T& v) {
    if (j.contains(key)) v = j.at(key).get<T>();
}
}  // namespace

Note ReadNote(const nlohmann::json& j, Note n) {
    if (j.contains("wave")) n.wave = WaveNamed(j.at("wave").get<std::string>());
    if (j.contains("note")) n.freq = NoteFrequency(j.at("note").get<std::string>());
    if (j.contains("noteEnd")) n.freqEnd = NoteFrequency(j.at("noteEnd").get<std::string>());
    Take(j, "at", n.at);
    Take(j, "length", n.length);
    // Read after "note" and "noteEnd", so a plain number in Hz wins when both are given.
    Take(j, "freq", n.freq);
    Take(j, "freqEnd", n.freqEnd);
    Take(j, "attack", n.attack);
    Take(j, "decay", n.decay);
    Take(j, "sustain", n.sustain);
    Take(j, "release", n.release);
    Take(j, "gain", n.gain);
    Take(j, "cutoff", n.cutoff);
    Take(j, "cutoffEnd", n.cutoffEnd);
    Take(j, "bandPass", n.bandPass);
    Take(j, "resonance", n.resonance);
    Take(j, "vibrato", n.vibrato);
    Take(j, "harmonic2", n.harmonic2);
    Take(j, "detune", n.detune);
    Take(j, "seed", n.seed);
    return n;
}

// Only peak and quality are optional. The loop flag stays false, so Render cuts tails at the
// clip's length.
Clip ReadEffect(const nlohmann::json& j) {
    Clip c;
    c.file = j.at("file").get<std::string>();
    c.length = j.at("length").get<double>();
    Take(j, "peak", c.peak);
    Take(j, "quality", c.quality);
    for (auto& n : j.at("notes")) c.notes.push_back(ReadNote(n));
    return c;
}

// A song: bars of chords; every bar gets a pad chord, a bass line and a drum pattern, and the
// sections that name a melody get it on their lead instrument.
Clip ReadMusic(const nlohmann::json& j) {
    Clip c;
    c.file = j.at("file").get<std::string>();
    c.loop = true;
    Take(j, "peak", c.peak);
    Take(j, "quality", c.quality);
    const double beat = 60.0 / j.at("tempo").get<double>();
    const int beatsPerBar = j.at("beatsPerBar").get<int>();
    const double bar = beat * beatsPerBar;
    const auto& instruments = j.at("instruments");
    // Reads a fresh note on each call, so what add changes never leaks into the next one.
    auto instrument = [&](const std::string& name) { return ReadNote(instruments.at(name)); };
    // Takes the start in seconds but the duration in beats: at tempo 120 a beat is 0.5 s, so 2
    // beats hold for 1 s.
    auto add = [&](const std::string& inst, double at, double beats, const std::string& note, double gainScale = 1.0) {
        Note n = instrument(inst);
        n.at = at;
        n.length = beats * beat;
        // Drum hits pass an empty name and keep their instrument's own pitch.
        if (!note.empty()) n.freq = NoteFrequency(note);
        n.gain *= gainScale;
        // Gives each note of the song its own noise sequence, the same on every run; an
        // instrument's own seed is overwritten.
        n.seed = static_cast<uint32_t>(c.notes.size() + 1);
        c.notes.push_back(n);
    };
    // Counts on across sections, so each section starts where the last one ended.
    int barIndex = 0;
    for (auto& section : j.at("sections")) {
        const auto& chords = section.at("chords");
        const auto& drums = j.at("drums").at(section.at("drums").get<std::string>());
        const double sectionStart = barIndex * bar;
        for (size_t b = 0; b < chords.size(); ++b, ++barIndex) {
            const double t = barIndex * bar;
            const auto& chord = j.at("chords").at(chords[b].get<std::string>());
            for (auto& tone : chord.at("pad")) add("pad", t, beatsPerBar, tone.get<std::string>());
            for (auto& step : chord.at("bass")) add("bass", t + step[0].get<double>() * beat, step[1].get<double>(), step[2].get<std::string>());
            if (section.value("arp", false)) {
                const auto& tones = chord.at("pad");
                for (int k = 0; k < beatsPerBar * 2; ++k) {
                    std::string tone = tones[k % tones.size()].get<std::string>();
                    // Raises the octave digit, "C4" to "C5". It must be 8 or less: "C9" would
                    // become "C:", which NoteFrequency rejects.
                    tone.back() = static_cast<char>(tone.back() + 1);  // an octave up
                    add("arp", t + k * beat / 2, 0.5, tone, k % 2 ? 0.7 : 1.0);
                }
            }
            for (auto& [drum, hits] : drums.items())
                for (auto& hit : hits) add(drum, t + hit.get<double>() * beat, 0.25, "");
        }
        if (section.contains("melody")) {
            std::istringstream line(j.at("melodies").at(section.at("melody").get<std::string>()).get<std::string>());
            const std::string lead = section.at("lead").get<std::string>();
            // The melody keeps its own clock from the section's first bar. In "E4:1 -:0.5 G4:2"
            // the G starts 1.5 beats in.
            double at = sectionStart;
            for (std::string word; line >> word;) {
                const size_t colon = word.find(':');
                const double beats = std::stod(word.substr(colon + 1));
                const std::string note = word.substr(0, colon);
                // A rest adds no note but still moves the clock. Notes sound for 0.9 of their
                // beats, which separates their holds.
                if (note != "-") add(lead, at, beats * 0.9, note);
                at += beats * beat;
            }
        }
    }
    c.length = barIndex * bar;
    return c;
}

std::vector<Clip> ReadSoundBook(const nlohmann::json& j) {
    std::vector<Clip> clips;
    for (auto& e : j.at("effects")) clips.push_back(ReadEffect(e));
    clips.push_back(ReadMusic(j.at("music")));
    return clips;
}

}  // namespace synth
