#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

/// One pointer (finger or mouse) as the UI sees it. Positions are screen pixels.
struct PointerEventData {
    int pointerId = 0;
    vec2 position{0.0f};
    /// Movement since the last event, in screen pixels.
    vec2 delta{0.0f};
    vec2 pressPosition{0.0f};
    /// The topmost UI object under the press, and the handlers chosen for it.
    Ref<GameObject> pointerPressRaycast;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    /// A handler may clear this in OnInitializePotentialDrag to drag at once (sliders).
    bool useDragThreshold = true;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
/// Told on press, before the drag threshold is passed.
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

/// Finding and calling handlers up the parent chain.
class UiEvents {
  public:
    /// Whether `obj` has an enabled component answering I.
    template <class I>
    static bool Handles(const GameObject& obj) {
        for (const auto& c : obj.components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
        }
        return false;
    }

    /// The first of `start` and its ancestors that answers I, or null.
    template <class I>
    static GameObject* GetEventHandler(GameObject* start) {
        for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
            if (Handles<I>(t->gameObject())) return &t->gameObject();
        }
        return nullptr;
    }

    /// Calls `f(handler)` on every enabled component of `obj` answering I.
    template <class I, class F>
    static bool Execute(GameObject* obj, F&& f) {
        if (!obj) return false;
        bool any = false;
        const auto& list = obj->components();
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<I*>(c)) {
                f(*h);
                any = true;
            }
        }
        return any;
    }

    /// Executes on the first handler from `start` upwards; returns the object that answered.
    template <class I, class F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& f) {
        GameObject* h = GetEventHandler<I>(start);
        Execute<I>(h, f);
        return h;
    }

    /// Hands an event on to the first ancestor of `from` (not `from` itself) that answers I.
    template <class I, class F>
    static GameObject* ExecuteOnAncestors(GameObject& from, F&& f) {
        Transform* p = from.transform().parent();
        return ExecuteHierarchy<I>(p ? &p->gameObject() : nullptr, f);
    }
};

}  // namespace platform
