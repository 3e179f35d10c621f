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

// A value found by looking through the scenes (such as a component of an object), found again only
// once they have changed.
template <class T>
class HierarchyCached {
public:
    template <class Find>
    T Get(Find&& find) const {
        if (!found_ || version_ != HierarchyVersion::Now()) {
            value_ = find();
            version_ = HierarchyVersion::Now();
            found_ = true;
        }
        return value_;
    }

private:
    mutable T value_{};
    mutable uint64_t version_ = 0;
    mutable bool found_ = false;
};

}  // namespace engine
