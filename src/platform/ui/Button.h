#pragma once

#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

/// Calls onClick when pressed and released over it.
class Button : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData&) override {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace platform
