#pragma once

#include <string>

#include "platform/core/EngineService.h"
#include "platform/render/Renderer2D.h"

namespace platform {

class Engine;

/// A small card at the top of the screen that tells the player what the save store's
/// notice() says (saves failing, a save file that cannot be read). It is no game object,
/// so showing it never changes a run or its replay.
class SaveNoticeOverlay : public EngineService, public RenderOverlay {
  public:
    explicit SaveNoticeOverlay(Renderer2D& renderer);
    ~SaveNoticeOverlay() override;

    /// Adds the card to `engine`'s renderer (none: nothing to draw on, nothing added).
    static void Install(Engine& engine);
    /// The text the card shows now; empty when it is hidden.
    static std::string text();

    void DrawOverlay(RenderFrame& frame) override;

  private:
    Renderer2D& renderer_;
};

}  // namespace platform
