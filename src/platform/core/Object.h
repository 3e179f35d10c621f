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
    static Object* Resolve(uint32_t slot, uint32_t generation);
    // Logs the use of a handle whose object is gone (debug builds call it).
    static void ReportStaleUse();

private:
    uint32_t slot_;
};

}  // namespace engine
