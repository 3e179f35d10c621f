// A count of the changes to what the loaded scenes hold: objects made, moved, activated or destroyed,
// components added, enabled or removed. Lists built from a walk of the scenes stay good while it holds.
#pragma once

#include <cstdint>

#include "platform/core/Ref.h"

namespace engine {

struct HierarchyVersion {
    static uint64_t Now() { return count_; }
    static void Changed() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

// An object found by a search of the scenes (a component of an object, say), kept while they do not
// change: the search runs again only after a change.
template <class T>
class KeptLookup {
public:
    template <class Find>
    T* Get(Find find) const {
        if (version_ != HierarchyVersion::Now()) {
            found_ = Ref<T>(find());
            version_ = HierarchyVersion::Now();
        }
        return found_.Get();
    }

private:
    mutable Ref<T> found_;
    mutable uint64_t version_ = UINT64_MAX;
};

}  // namespace engine
