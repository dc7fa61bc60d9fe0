/*
 * Turns each frame's touches into UI handler calls and draws the collected graphics as a renderer
 * overlay. A touch that begins over a raycast target gets an entry keyed by finger id; later
 * phases look that entry up to move, drag or release, and the end of the touch erases it. Hit
 * testing and drawing both collect the canvases afresh, so they follow the same order.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

EventSystem* g_current = nullptr;

}  // namespace

EventSystem::EventSystem() : renderer_(Renderer2D::current()) {
    g_current = this;
    if (renderer_) renderer_->AddOverlay(this);
}

EventSystem::~EventSystem() {
    // A renderer that is no longer the current one is not called.
    if (renderer_ && Renderer2D::current() == renderer_) renderer_->RemoveOverlay(this);
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() {
    return g_current;
}

// Refills the scratch list that DrawOverlay also uses, so its contents hold only until the next
// call of either.
GameObject* EventSystem::RaycastTopmost(vec2 screen) const {
    nodes_.clear();
    Canvas::Collect(nodes_);
    // Collected bottom to top, so the reverse walk meets the topmost graphic first; those with
    // raycastTarget off let the pointer through.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (it->graphic->raycastTarget && it->frame.screenRect().Contains(screen)) {
            return &it->graphic->gameObject();
        }
    }
    return nullptr;
}

void EventSystem::Press(const Touch& t) {
    GameObject* hit = RaycastTopmost(t.position);
    // No entry is made for a miss, so the rest of this touch is ignored even if it later slides
    // over the UI.
    if (!hit) return;
    Input::MarkOverUI(t.fingerId);
    PointerEventData& data = pointers_[t.fingerId];
    data = PointerEventData{};
    data.pointerId = t.fingerId;
    data.position = data.pressPosition = t.position;
    data.pointerPressRaycast = hit;
    GameObject* press = UiEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler up the chain, the click handler becomes the pressed object, so that the
    // release can still match it.
    if (!press) press = UiEvents::GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = press;
    GameObject* drag = UiEvents::GetEventHandler<IDragHandler>(hit);
    data.pointerDrag = drag;
    UiEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(const Touch& t, PointerEventData& data) {
    data.delta = t.position - data.position;
    data.position = t.position;
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        // Measured from the press point, not the last position, so slow movement adds up: with a
        // threshold of 10, going from (100, 100) to (106, 108) is exactly 10 and begins the drag.
        const bool far = glm::length(t.position - data.pressPosition) >= pixelDragThreshold;
        if (data.useDragThreshold && !far) return;
        // Set before the call, so the begin handler already sees it; the same move then goes on to
        // OnDrag as well.
        data.dragging = true;
        UiEvents::Execute<IBeginDragHandler>(drag,
                                             [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Read from the data again, since the begin handler ran in between and may have changed it.
    UiEvents::Execute<IDragHandler>(data.pointerDrag.get(),
                                    [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(const Touch& t, PointerEventData& data, bool canceled) {
    // The last stretch of movement counts too: it can still begin a drag, which then rules out the
    // click.
    if (t.position != data.position) Move(t, data);
    GameObject* press = data.pointerPress.get();
    UiEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!canceled && press && !data.dragging) {
        GameObject* now = RaycastTopmost(t.position);
        // Compares the handlers found, not the graphics hit, so pressing one child of a button and
        // releasing over another still clicks.
        if (UiEvents::GetEventHandler<IPointerClickHandler>(now) == press) {
            UiEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    // Also runs for a canceled touch, so a drag that began gets its end call.
    if (data.dragging) {
        UiEvents::Execute<IEndDragHandler>(data.pointerDrag.get(),
                                           [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // A copy: handlers may change the touch list's flags.
    const std::vector<Touch> touches = Input::allTouches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            Press(t);
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        // This finger began away from the UI.
        if (it == pointers_.end()) continue;
        PointerEventData& data = it->second;
        switch (t.phase) {
            case TouchPhase::Moved:
                Move(t, data);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Release(t, data, t.phase == TouchPhase::Canceled);
                // Only after Release, which works on a reference into this entry.
                pointers_.erase(it);
                break;
            default:
                break;
        }
    }
}

void EventSystem::DrawOverlay(RenderFrame& frame) {
    nodes_.clear();
    Canvas::Collect(nodes_);
    // List order is paint order, so later graphics cover earlier ones.
    for (const UiNode& n : nodes_) n.graphic->Populate(frame, n.frame);
}

}  // namespace platform
