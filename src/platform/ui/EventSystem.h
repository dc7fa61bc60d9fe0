#pragma once

#include <map>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

/// Routes pointers to the UI and draws every canvas over the cameras.
///
/// In the Input phase (after InputService), a finger that begins over a raycast
/// target is claimed for the UI (Input leaves it out of the game's touches); the
/// topmost target gets the press and the handlers up its parent chain get press,
/// click and drag events: press (IPointerDownHandler), release (IPointerUpHandler),
/// click when released over the pressed object without a drag (IPointerClickHandler),
/// IInitializePotentialDragHandler on press, then IBeginDragHandler once the pointer
/// moves pixelDragThreshold pixels, IDragHandler, IEndDragHandler.
class EventSystem : public EngineService, public RenderOverlay {
  public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();

    /// Screen pixels a pointer moves before a drag begins.
    float pixelDragThreshold = 10.0f;

    /// The topmost UI raycast target under `screen`, or null.
    GameObject* RaycastTopmost(vec2 screen) const;

    void OnPhase(FramePhase phase) override;
    void DrawOverlay(RenderFrame& frame) override;

  private:
    void Press(const struct Touch& t);
    void Move(const struct Touch& t, PointerEventData& data);
    void Release(const struct Touch& t, PointerEventData& data, bool canceled);

    std::map<int, PointerEventData> pointers_;
    Renderer2D* renderer_ = nullptr;
    mutable std::vector<UiNode> nodes_;
};

}  // namespace platform
