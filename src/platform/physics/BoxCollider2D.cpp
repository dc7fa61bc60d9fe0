/*
 * Stores a box's size and marks its shape for a rebuild.
 */
#include "platform/physics/BoxCollider2D.h"

namespace platform {

void BoxCollider2D::SetSize(vec2 s) {
    size_ = s;
    MarkShapeDirty();
}

}  // namespace platform
