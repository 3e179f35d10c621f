// Sampling block positions by one play that only skips the preview.
#include "BlockTrack.h"

#include <cmath>

// Plays the stage once for all sample frames still missing and keeps the results, so At can blend
// two neighbouring samples; a frame not fetched beforehand costs a play of its own.
void BlockTrack::Prefetch(int from, int to) {
    std::vector<int> frames;
    for (int f = from / kStep * kStep; f <= to + kStep; f += kStep)
        if (!samples_.count(f)) frames.push_back(f);
    if (frames.empty()) return;
    const std::vector<Outcome> out = runner_.Track(LaunchPlan{}, frames);
    for (size_t i = 0; i < out.size(); ++i) samples_[frames[i]] = out[i].blocks;
}

const std::vector<StageBlock>& BlockTrack::Sample(int frame) {
    auto it = samples_.find(frame);
    if (it != samples_.end()) return it->second;
    Prefetch(frame, frame);
    return samples_[frame];
}

glm::vec2 BlockTrack::At(const std::string& path, float frame) {
    // Frame 10 lies between samples 8 and 12 with t = 0.5; a path found in neither gives (0, 0).
    const int f0 = static_cast<int>(std::floor(frame / kStep)) * kStep;
    const float t = (frame - f0) / kStep;
    auto find = [&](int f) -> glm::vec2 {
        for (const StageBlock& b : Sample(f))
            if (b.path == path) return b.position;
        return glm::vec2(0.0f);
    };
    return find(f0) * (1.0f - t) + find(f0 + kStep) * t;
}
