/*
 * Places UI rectangles by composing frames from the canvas downwards. A query walks up the parents
 * to the nearest canvas, then applies Child once per object on the way back, so a changed anchor,
 * offset or scale anywhere in between shows in the next query.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

UiFrame UiFrame::Child(const RectTransform* rt, vec2 localScale) const {
    if (!rt) return *this;
    const vec2 parentSize = localMax - localMin;
    const vec2 size = (rt->anchorMax - rt->anchorMin) * parentSize + rt->sizeDelta;
    // With a parent 0..200 wide, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the width is 180
    // and the anchor point is at 100.
    const vec2 anchorRef =
        localMin + parentSize * (rt->anchorMin + (rt->anchorMax - rt->anchorMin) * rt->pivot);
    const vec2 pivotLocal = anchorRef + rt->anchoredPosition;
    UiFrame f;
    f.origin = origin + scale * pivotLocal;
    // The object's own scale enters here but not in origin, so scaling leaves its pivot where it
    // is.
    f.scale = scale * localScale;
    f.localMin = -rt->pivot * size;
    f.localMax = (vec2(1.0f) - rt->pivot) * size;
    return f;
}

void RectTransform::StretchToParent(float margin) {
    anchorMin = vec2(0.0f);
    anchorMax = vec2(1.0f);
    anchoredPosition = vec2(0.0f);
    // Both sides share sizeDelta: a margin of 10 takes 20 off the size.
    sizeDelta = vec2(-2.0f * margin);
}

namespace {

UiFrame FrameOf(const GameObject& obj) {
    // Walk up to the canvas, then back down.
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        // The canvas object stays out of the chain because rootFrame already stands for it. With
        // no canvas, the walk reaches the root and starts from an empty frame at scale 1.
        if ((canvas = t->gameObject().GetComponent<Canvas>())) break;
        chain.push_back(&t->gameObject());
    }
    UiFrame f = canvas ? canvas->rootFrame() : UiFrame{};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        f = f.Child((*it)->GetComponent<RectTransform>(), vec2((*it)->transform().localScale()));
    }
    return f;
}

}  // namespace

UiRect RectTransform::GetScreenRect() const {
    return FrameOf(gameObject()).screenRect();
}

vec2 RectTransform::GetScreenScale() const {
    return FrameOf(gameObject()).scale;
}

}  // namespace platform
