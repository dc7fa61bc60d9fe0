#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace platform {

struct RenderFrame;

/// Something the UI draws in its RectTransform's rectangle.
class Graphic : public Component {
  public:
    vec4 color{1.0f};
    /// Whether pointers stop here (and go to this object's handlers).
    bool raycastTarget = true;

    /// Adds this graphic's triangles for the rectangle `frame` places.
    virtual void Populate(RenderFrame& frame, const UiFrame& where) const = 0;
};

}  // namespace platform
