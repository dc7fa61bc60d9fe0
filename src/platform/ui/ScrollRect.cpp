/*
 * Moves a content rectangle with the pointer, or relays the drag to an ancestor. The choice is
 * made once, when the drag begins, and kept in routing_ until it ends, so the steps of one drag
 * all go to the same side. A drag handled here shifts the content, clamps it against the viewport
 * and then reports the position that results.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

namespace platform {

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    UiEvents::ExecuteOnAncestors<IInitializePotentialDragHandler>(
        gameObject(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    const vec2 d = data.position - data.pressPosition;
    const bool mostlyX = std::fabs(d.x) > std::fabs(d.y);
    // For a vertical-only list, a drag of (30, 10) is mostly sideways and goes to the ancestor. An
    // exact diagonal counts as vertical.
    routing_ = passDragToParent || (horizontal && !vertical && !mostlyX) ||
               (vertical && !horizontal && mostlyX);
    if (routing_) {
        UiEvents::ExecuteOnAncestors<IBeginDragHandler>(
            gameObject(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (routing_) {
        UiEvents::ExecuteOnAncestors<IDragHandler>(gameObject(),
                                                   [&](IDragHandler& h) { h.OnDrag(data); });
        return;
    }
    RectTransform* c = content.get();
    if (!c) return;
    const vec2 scale = c->GetScreenScale();
    // The pointer moves in screen pixels and anchoredPosition is in canvas units: at a scale of 2,
    // 10 pixels become 5 units. The tiny floor prevents a division by zero when the scale is 0.
    vec2 move = data.delta / glm::max(scale, vec2(1e-6f));
    if (!horizontal) move.x = 0.0f;
    if (!vertical) move.y = 0.0f;
    c->anchoredPosition += move;
    Clamp();
    onValueChanged.Invoke(c->anchoredPosition);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (routing_) {
        UiEvents::ExecuteOnAncestors<IEndDragHandler>(
            gameObject(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Cleared only after the relay, since the test above still needs it to pass on the end of the
    // drag.
    routing_ = false;
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    if (!clamped || !c) return;
    const RectTransform* v = viewport ? viewport.get() : GetComponent<RectTransform>();
    if (!v) return;
    // Both rectangles are compared in screen pixels, because content and viewport may have
    // different parents and scales.
    const UiRect view = v->GetScreenRect();
    const UiRect rect = c->GetScreenRect();
    const vec2 scale = glm::max(c->GetScreenScale(), vec2(1e-6f));
    vec2 fix(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (rect.size()[axis] <= view.size()[axis]) {
            fix[axis] = view.max[axis] - rect.max[axis];  // short content sticks to the top/right
            if (axis == 0) fix[axis] = view.min[axis] - rect.min[axis];
        } else if (rect.min[axis] > view.min[axis]) {
            // With the view starting at 0 and the content at 15, the fix is -15. Content larger
            // than the view cannot leave a gap on both sides, so one correction per axis is
            // enough.
            fix[axis] = view.min[axis] - rect.min[axis];
        } else if (rect.max[axis] < view.max[axis]) {
            fix[axis] = view.max[axis] - rect.max[axis];
        }
    }
    // The fix was measured in pixels, so it goes back to canvas units here.
    c->anchoredPosition += fix / scale;
}

}  // namespace platform
