#pragma once

#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

/// A weak reference to a game object or component: reads as null once the
/// target has been destroyed (at the end of the frame that destroyed it).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: converting from a pointer is the point
        if (target) {
            const Object* o = target;
            index_ = o->handleIndex();
            generation_ = o->handleGeneration();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(index_, generation_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        index_ = 0;
        generation_ = 0;
    }

  private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace platform
