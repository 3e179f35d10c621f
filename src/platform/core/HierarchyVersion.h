// A count of the changes to what the loaded scenes hold: objects made, moved, activated or destroyed,
// components added, enabled or removed. Lists built from a walk of the scenes stay good while it holds.
#pragma once

#include <cstdint>

namespace engine {

struct HierarchyVersion {
    static uint64_t Now() { return count_; }
    static void Changed() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine
