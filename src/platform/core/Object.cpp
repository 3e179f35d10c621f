// The slot table behind Ref: a slot's generation grows when its object dies.
#include "platform/core/Object.h"

#include "platform/core/Log.h"

namespace engine {

Object::Object() {
    auto& slots = slots_;
    auto& free = freeSlots_;
    if (slots.empty()) slots.emplace_back();  // the null handle's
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
    Slot& s = slots_[slot_];
    s.object = nullptr;
    ++s.generation;
    freeSlots_.push_back(slot_);
}

uint32_t Object::HandleGeneration() const { return slots_[slot_].generation; }

void Object::ReportStaleUse() { Debug::LogError("a handle to a destroyed object was dereferenced"); }

}  // namespace engine
