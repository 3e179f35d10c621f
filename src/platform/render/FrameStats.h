// Counts of what one frame drew.
#pragma once

#include <cstdint>

namespace engine {

struct FrameStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
};

}  // namespace engine
