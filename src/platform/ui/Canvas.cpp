/*
 * Turns the enabled canvases into one flat list of placed graphics in drawing order. Canvases
 * register in a shared list while enabled; collecting sorts a copy of it and walks each outermost
 * canvas's object tree from its root frame, which carries the screen scale.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_sequence = 0;

// Parent before children, so a child draws over its parent and later siblings over earlier ones. A
// disabled graphic is left out alone, while an inactive child drops its whole subtree.
void Walk(const GameObject& obj, const UiFrame& frame, std::vector<UiNode>& out) {
    for (Graphic* g : obj.GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) out.push_back(UiNode{g, frame});
    }
    for (Transform* child : obj.transform().children()) {
        const GameObject& c = child->gameObject();
        if (!c.activeInHierarchy()) continue;
        Walk(c, frame.Child(c.GetComponent<RectTransform>(), vec2(child->localScale())), out);
    }
}

}  // namespace

// Blends in log space, so opposite ratios cancel out: at match 0.5 a doubled width and a halved
// height give 1 and -1, hence 0 and a scale of 1.
float Canvas::scaleFactor() const {
    const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    return std::exp2(Lerp(w, h, matchWidthOrHeight));
}

UiFrame Canvas::rootFrame() const {
    const float s = scaleFactor();
    UiFrame f;
    f.origin = vec2(0.0f);
    f.scale = vec2(s);
    f.localMin = vec2(0.0f);
    // Divided by the scale, so that canvas units times scale cover exactly the screen.
    f.localMax = vec2(Screen::width(), Screen::height()) / s;
    return f;
}

std::vector<Canvas*> Canvas::allCanvases() {
    std::vector<Canvas*> out = Enabled();
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence_ < b->sequence_;
    });
    return out;
}

void Canvas::Collect(std::vector<UiNode>& out) {
    for (const Canvas* c : allCanvases()) {
        // A canvas inside another canvas's tree is drawn by that tree.
        const Transform* p = c->transform().parent();
        if (p && p->gameObject().GetComponentInParent<Canvas>()) continue;
        Walk(c->gameObject(), c->rootFrame(), out);
    }
}

void Canvas::OnEnable() {
    // Given once and kept, so switching a canvas off and on does not change its place among equals
    // in sortingOrder.
    if (sequence_ == 0) sequence_ = ++g_sequence;
    Enabled().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

// Erasing again after OnDisable does nothing; it ensures no dangling pointer stays in the list.
Canvas::~Canvas() {
    std::erase(Enabled(), this);
}

}  // namespace platform
