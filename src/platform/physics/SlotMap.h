// Generational storage behind the physics handles: stable addresses, stale handles find nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsIds.h"

namespace engine {

template <class T, class Id>
class SlotMap {
public:
    // The handle the next Insert hands out.
    Id NextId() const {
        const uint32_t index = free_.empty() ? static_cast<uint32_t>(slots_.size()) : free_.back();
        return Id{index, index < slots_.size() ? slots_[index].generation : 1u};
    }

    Id Insert(std::unique_ptr<T> item) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.item = std::move(item);
        return Id{index, slot.generation};
    }

    T* Find(Id id) const {
        if (!id || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.item.get() : nullptr;
    }

    // Hands the item back so the caller can tear it down after the slot is free.
    std::unique_ptr<T> Erase(Id id) {
        if (!Find(id)) return nullptr;
        Slot& slot = slots_[id.index];
        std::unique_ptr<T> item = std::move(slot.item);
        if (++slot.generation == 0) slot.generation = 1;
        free_.push_back(id.index);
        return item;
    }

    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& slot : slots_)
            if (slot.item) f(*slot.item);
    }

private:
    struct Slot {
        std::unique_ptr<T> item;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
