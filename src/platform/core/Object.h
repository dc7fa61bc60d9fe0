#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// Base of everything a Ref can point at: game objects, transforms, components.
/// Each object holds a slot in a generational handle table, so a weak reference
/// reads null once its target is gone.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }

    /// Looks a handle up; null when the object it named is gone.
    static Object* Resolve(uint32_t index, uint32_t generation);

    /// Invalidates every Ref to this object now, ahead of the C++ destructor (engine use).
    void ReleaseHandle();

  private:
    uint32_t handleIndex_ = 0;
    uint32_t handleGeneration_ = 0;
};

}  // namespace platform
