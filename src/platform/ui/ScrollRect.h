#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace platform {

/// Drags its content inside a viewport. A drag across its only axis (or every
/// drag, with passDragToParent) goes to the first ancestor that handles drags,
/// so a vertical list can sit inside a horizontal pager. The press is always
/// announced to the ancestor too (OnInitializePotentialDrag).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    Ref<RectTransform> content;
    /// The visible area; null uses this object's rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    /// Keep the content covering the viewport.
    bool clamped = true;
    bool passDragToParent = false;
    /// Called with the content's anchored position after each drag step.
    UIEvent<vec2> onValueChanged;

    /// Whether the current drag is being handed to an ancestor.
    bool routingToParent() const { return routing_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

  private:
    void Clamp();
    bool routing_ = false;
};

}  // namespace platform
