// FNV-1a over the rounded coordinates; a coordinate that is not finite hashes as one marker value.
#include "platform/physics/ReplayHash.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

// Gives each frame a 64-bit hash that starts afresh from the offset basis, then folds it into a
// running chain, so the chain depends on the order of the frames too.
constexpr uint64_t kPrime = 1099511628211ull;

// Takes the low byte first by shifting, so the machine's byte order does not matter.
void Mix(uint64_t& h, uint64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xffu;
        h *= kPrime;
    }
}

int64_t Rounded(float x) {
    const double scaled = static_cast<double>(x) * 1e4;
    // Also catches finite values too large for llround; 1.23456 passes and gives 12346.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9e18) return std::numeric_limits<int64_t>::min();
    return std::llround(scaled);
}

}  // namespace

uint64_t ReplayHash::AddFrame(const std::vector<Vec3>& bodyPositions) {
    uint64_t h = 14695981039346656037ull;
    Mix(h, bodyPositions.size());
    for (const Vec3& p : bodyPositions)
        for (int axis = 0; axis < 3; ++axis) Mix(h, static_cast<uint64_t>(Rounded(p[axis])));
    Mix(chain_, h);
    ++frames_;
    return h;
}

std::string ReplayHash::Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace engine
