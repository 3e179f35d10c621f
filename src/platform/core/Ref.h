// A handle to an Object that turns null when the object is destroyed. Debug builds log a line when
// a handle to a destroyed object is dereferenced.
#pragma once

#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            slot_ = target->HandleSlot();
            generation_ = target->HandleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(slot_, generation_)); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* Checked() const {
        T* target = Get();
#ifndef NDEBUG
        if (!target && slot_ != 0) Object::ReportStaleUse();
#endif
        return target;
    }

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
