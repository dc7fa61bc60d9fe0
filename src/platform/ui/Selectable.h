#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace platform {

/// Base of widgets a pointer can use. A widget that is not interactable still
/// blocks pointers (its graphic is hit) but does nothing.
class Selectable : public Component {
  public:
    bool interactable = true;
    /// The graphic that shows this widget (for scene code that restyles it).
    Ref<Graphic> targetGraphic;

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace platform
