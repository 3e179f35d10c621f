// A fingerprint of a run: every frame, the position of every body (in creation order, rounded to
// 1e-4) is hashed, and the frame hashes are chained. Equal runs give equal hashes, frame by frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class ReplayHash {
public:
    // Adds one frame; answers that frame's own hash.
    uint64_t AddFrame(const std::vector<Vec3>& bodyPositions);
    uint64_t Value() const { return chain_; }
    int Frames() const { return frames_; }

    static std::string Hex(uint64_t value);  // 16 lower-case hex digits

private:
    uint64_t chain_ = 14695981039346656037ull;  // FNV-1a offset basis
    int frames_ = 0;
};

}  // namespace engine
