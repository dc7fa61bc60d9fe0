#pragma once

#include "platform/core/EngineService.h"
#include "platform/render/Renderer2D.h"

namespace platform {

class Engine;

/// The frame statistics panel (F3 in a window): frame, physics and draw time and the live
/// objects, drawn over everything. It is no game object, so it never changes a run.
class FrameStatsOverlay : public EngineService, public RenderOverlay {
  public:
    FrameStatsOverlay(Engine& engine, Renderer2D& renderer);
    ~FrameStatsOverlay() override;

    /// Adds the panel to `engine`'s renderer (none: nothing to draw on, nothing added).
    static void Install(Engine& engine);
    /// Shows or hides the panel.
    static void Toggle();
    static bool shown();

    void DrawOverlay(RenderFrame& frame) override;

  private:
    Engine& engine_;
    Renderer2D& renderer_;
};

}  // namespace platform
