// Slipped copies of the plan, played from the start at once.
#include "Difficulty.h"

#include <random>

double Difficulty::Of(GameRunner& runner, const LaunchPlan& plan, int frames, int tries) {
    if (tries <= 0) return 0.0;
    std::mt19937 random(kSeed);
    // mt19937's numbers are the same everywhere (a distribution's are not): a slip in hundredths of a pixel.
    const auto slip = [&] { return static_cast<float>(static_cast<int>(random() % 1601) - 800) / 100.0f; };
    std::vector<Play> plays;
    for (int t = 0; t < tries; ++t) {
        Play p{plan, frames + 120, GameRunner::kStart, -1, true};
        for (Launch& l : p.plan.launches) l.slip = {slip() * kSlip / 8.0f, slip() * kSlip / 8.0f};
        plays.push_back(std::move(p));
    }
    int cleared = 0;
    for (const Outcome& o : runner.Run(plays)) cleared += o.Won();
    return static_cast<double>(cleared) / tries;
}
