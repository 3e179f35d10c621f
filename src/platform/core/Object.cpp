// The slot table behind Ref: a slot's generation grows when its object dies.
#include "platform/core/Object.h"

#include "platform/core/Log.h"

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is the null handle
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot_].object = this;
}

Object::~Object() {
    Slot& s = Slots()[slot_];
    s.object = nullptr;
    ++s.generation;
    FreeSlots().push_back(slot_);
}

uint32_t Object::HandleGeneration() const { return Slots()[slot_].generation; }

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const auto& slots = Slots();
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

void Object::ReportStaleUse() { Debug::LogError("a handle to a destroyed object was dereferenced"); }

}  // namespace engine
