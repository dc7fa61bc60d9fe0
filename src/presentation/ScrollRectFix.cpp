/*
 * Sends a drag either to the scroll area itself or to the handlers above it. OnBeginDrag makes
 * that choice once, from the travel since the press, and keeps it in routeToParent, which OnDrag
 * and OnEndDrag follow until the drag ends.
 */
#include "presentation/ScrollRectFix.h"

#include <cmath>

namespace soul {

using namespace platform;

template <class I, class F>
void ScrollRectFix::ToAncestors(F&& f) {
    // The walk starts at the parent, so this object's own handlers are not called again from here.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        UiEvents::Execute<I>(&t->gameObject(), f);
    }
}

// The direction is still unknown at this point, so the ancestors are prepared for every press.
void ScrollRectFix::OnInitializePotentialDrag(PointerEventData& data) {
    ToAncestors<IInitializePotentialDragHandler>(
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void ScrollRectFix::OnBeginDrag(PointerEventData& data) {
    const vec2 d = data.position - data.pressPosition;
    const float dx = std::fabs(d.x), dy = std::fabs(d.y);
    // In a vertical-only area, a move of (30, 10) goes to the ancestors and (10, 30) stays here.
    // An exact diagonal stays too, since both comparisons are strict.
    routeToParent = (!horizontal && dx > dy) || (!vertical && dx < dy);
    // Its own drag needs no start: the area moves its content from the first step.
    if (routeToParent)
        ToAncestors<IBeginDragHandler>([&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
}

void ScrollRectFix::OnDrag(PointerEventData& data) {
    if (routeToParent) {
        ToAncestors<IDragHandler>([&](IDragHandler& h) { h.OnDrag(data); });
    } else {
        ScrollRect::OnDrag(data);
    }
}

void ScrollRectFix::OnEndDrag(PointerEventData& data) {
    if (routeToParent) {
        ToAncestors<IEndDragHandler>([&](IEndDragHandler& h) { h.OnEndDrag(data); });
    } else {
        ScrollRect::OnEndDrag(data);
    }
    routeToParent = false;
}

}  // namespace soul
