// Base of everything a Ref can point at: registers a generation-checked slot.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleSlot() const { return slot_; }
    uint32_t HandleGeneration() const;

    // The live object in a slot of the given generation, or null.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot == 0 || slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    // Logs the use of a handle whose object is gone (debug builds call it).
    static void ReportStaleUse();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Slot 0 is the null handle. Constant-initialised (empty): usable from any static constructor.
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> freeSlots_;
    uint32_t slot_;
};

}  // namespace engine
