#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

/// A box `size` wide and high (in the object's local units) around `offset`.
class BoxCollider2D : public Collider2D {
  public:
    BoxCollider2D() : Collider2D(Kind::Box) {}

    vec2 size() const { return size_; }
    void SetSize(vec2 s);
};

}  // namespace platform
