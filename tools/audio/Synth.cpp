// Oscillators, a state-variable filter and an ADSR envelope, per sample.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace synth {
namespace {
// Renders a note sample by sample and adds it to a shared mix. Each sample goes from the
// oscillator or plucked string through the optional filter, then is multiplied by envelope and
// gain. The phases, filter state and noise state live in one Render call, so notes don't affect
// each other and can be added in turn. Master runs once after the last note, because it scales by
// the loudest sample of the whole mix.
constexpr double kPi = 3.14159265358979323846;

// The sequence depends on the starting state alone, so a seed always gives the same sound.
struct Noise {
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits map to -1 up to just below 1: 0 gives -1 and 8388608 gives 0.
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// Phase counts cycles, not radians, and only its fraction matters. The triangle runs from -1 at p
// = 0 to 1 at p = 0.5 and back.
double Oscillator(Wave wave, double phase, Noise& noise) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Triangle: return 1.0 - 4.0 * std::abs(p - 0.5);
        case Wave::Saw: return 2.0 * p - 1.0;
        case Wave::Square: return p < 0.5 ? 1.0 : -1.0;
        case Wave::Noise:
        case Wave::Pluck: return noise.Next();
    }
    return 0.0;
}

double Envelope(const Note& n, double t) {
    // A zero attack never gets here, and a zero decay goes straight to sustain below, so neither
    // is divided by.
    if (t < n.attack) return t / n.attack;
    double level = t < n.attack + n.decay ? 1.0 - (1.0 - n.sustain) * (t - n.attack) / n.decay : n.sustain;
    if (t > n.length) {
        const double heldLevel = n.length < n.attack ? n.length / n.attack
                                 : n.length < n.attack + n.decay ? 1.0 - (1.0 - n.sustain) * (n.length - n.attack) / n.decay
                                                                 : n.sustain;
        // Falls to exp(-5), about 0.7% of the held level, by the end of the release, where Render
        // stops.
        level = heldLevel * std::exp(-5.0 * (t - n.length) / n.release);
    }
    return level;
}
}  // namespace

double NoteFrequency(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad note name '" + name + "'");
    int semitone = steps[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    const int octave = std::stoi(name.substr(i));
    // A4 gives 12 * 5 + 9 = 69, the reference for 440 Hz; Bb3 gives 12 * 4 + 10 = 58.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Render(const Note& n, int rate, std::vector<float>& out, bool wrap) {
    const int64_t size = static_cast<int64_t>(out.size());
    const int64_t start = static_cast<int64_t>(std::llround(n.at * rate));
    const int64_t count = static_cast<int64_t>((n.length + n.release) * rate);
    // Spreads neighbouring seeds, such as the 1, 2, 3 from ReadMusic, far apart.
    Noise noise{n.seed * 2654435761u + 12345u};
    // Karplus-Strong string: a noise burst in a delay line that averages itself down.
    std::vector<double> line;
    if (n.wave == Wave::Pluck) {
        // One period of the pitch: 441 Hz at 44100 gives 100 samples. The length is fixed here, so
        // glides and vibrato don't bend a pluck.
        line.resize(std::max<size_t>(2, static_cast<size_t>(rate / n.freq)));
        for (auto& s : line) s = noise.Next();
    }
    double phase = 0.0, phase2 = 0.0, low = 0.0, band = 0.0;
    size_t pluckAt = 0;
    // Glides are geometric, even in pitch: 200 to 800 Hz passes 400 halfway through the hold.
    const double ratio = n.freqEnd > 0 ? n.freqEnd / n.freq : 1.0;
    const double cutoffRatio = n.cutoffEnd > 0 && n.cutoff > 0 ? n.cutoffEnd / n.cutoff : 1.0;
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double held = std::min(t / n.length, 1.0);
        double freq = n.freq * std::pow(ratio, held);
        if (n.vibrato > 0 && t > n.attack) freq *= std::pow(2.0, n.vibrato * std::sin(2 * kPi * 5.0 * (t - n.attack)) / 12.0);
        double s;
        if (n.wave == Wave::Pluck) {
            const size_t next = (pluckAt + 1) % line.size();
            s = line[pluckAt];
            line[pluckAt] = 0.996 * 0.5 * (line[pluckAt] + line[next]);
            pluckAt = next;
        } else {
            s = Oscillator(n.wave, phase, noise);
            if (n.wave == Wave::Sine && n.harmonic2 > 0) s += n.harmonic2 * std::sin(4 * kPi * phase);
            if (n.detune != 0) s = 0.5 * (s + Oscillator(n.wave, phase2, noise));
        }
        phase += freq / rate;
        // A separate running phase lets the copy drift against the first; 1200 cents would double
        // its frequency.
        phase2 += freq * std::pow(2.0, n.detune / 1200.0) / rate;
        if (n.cutoff > 0) {
            const double fc = std::min(n.cutoff * std::pow(cutoffRatio, held), rate * 0.45);
            const double f = 2.0 * std::sin(kPi * fc / rate);
            const double q = 1.0 / n.resonance;
            // The order matters: low uses the band of the previous sample, high needs the new low,
            // and band needs the new high.
            low += f * band;
            const double high = s - low - q * band;
            band += f * high;
            s = n.bandPass ? band : low;
        }
        const double v = s * Envelope(n, t) * n.gain;
        int64_t at = start + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        out[static_cast<size_t>(at)] += static_cast<float>(v);
    }
}

std::vector<int16_t> Master(const std::vector<float>& mix, double peak) {
    // Starts above zero so that a silent mix isn't divided by zero.
    double top = 1e-9;
    for (float s : mix) top = std::max(top, std::abs(std::tanh(static_cast<double>(s))));
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lrint(std::tanh(static_cast<double>(mix[i])) / top * peak * 32767.0));
    return pcm;
}

}  // namespace synth
