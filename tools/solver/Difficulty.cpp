// Slipped copies of the script, played from the start at once.
#include "Difficulty.h"

#include <cmath>

namespace {
// Hundredths of a pixel.
float Slip(std::mt19937& random) {
    // Drawn in whole hundredths: kSlip of 8 gives -800 to 800, so a draw of -250 is a slip of -2.5
    // pixels.
    return static_cast<float>(Difficulty::Draw(random, static_cast<int>(std::lround(Difficulty::kSlip * 100)))) / 100.0f;
}

double Round2(double v) { return std::round(v * 100.0) / 100.0; }
}  // namespace

int Difficulty::Draw(std::mt19937& random, int most) {
    // With most = 800 the remainder runs from 0 to 1600, and the subtraction centres it on zero.
    // `most` must not be negative.
    return static_cast<int>(random() % static_cast<unsigned>(2 * most + 1)) - most;
}

nlohmann::ordered_json Difficulty::Slipped(const nlohmann::ordered_json& script, std::mt19937& random) {
    nlohmann::ordered_json out = script;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].value("phase", "") != "began") continue;
        // The drag runs from its touch down to its end; each point moves by its share of the way.
        size_t end = i + 1;
        while (end < out.size() && out[end].value("phase", "") == "moved") ++end;
        // A drag whose moves don't lead straight to an "ended" event is left unslipped, and draws
        // nothing from the generator.
        if (end == out.size() || out[end].value("phase", "") != "ended") continue;
        const float sx = Slip(random), sy = Slip(random);
        const double from = out[i]["frame"].get<double>(), span = out[end]["frame"].get<double>() - from;
        for (size_t k = i + 1; k <= end; ++k) {
            // For a drag from frame 10 to 20, a move at frame 15 takes half the slip and the end
            // all of it. A drag with no span takes the whole slip, which avoids dividing by zero.
            const double share = span > 0 ? (out[k]["frame"].get<double>() - from) / span : 1.0;
            out[k]["x"] = Round2(out[k]["x"].get<double>() + sx * share);
            out[k]["y"] = Round2(out[k]["y"].get<double>() + sy * share);
        }
        i = end;
    }
    return out;
}

double Difficulty::Of(GameRunner& runner, const nlohmann::ordered_json& script, int frames, int tries) {
    if (tries <= 0) return 0.0;
    // One generator serves all the tries, so each continues the sequence with slips of its own.
    std::mt19937 random(kSeed);
    std::vector<Play> plays;
    for (int t = 0; t < tries; ++t) {
        // The plan stays empty because the script set below takes its place in GameRunner::Run.
        Play p{{}, frames + 120, GameRunner::kStart, -1, true, {}};
        p.script = Slipped(script, random);
        plays.push_back(std::move(p));
    }
    int cleared = 0;
    for (const Outcome& o : runner.Run(plays)) cleared += o.Won();
    return static_cast<double>(cleared) / tries;
}
