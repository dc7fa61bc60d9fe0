#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Graphic;

/// One UI graphic placed for this frame, in drawing order.
struct UiNode {
    Graphic* graphic;
    UiFrame frame;
};

/// The root of a screen-space UI, drawn over every camera. Its children are laid
/// out in canvas units on a reference screen and scaled to the game picture.
class Canvas : public Component {
  public:
    vec2 referenceResolution{1920.0f, 1080.0f};
    /// 0 scales with width, 1 with height, between them blends (the picture is 16:9 anyway).
    float matchWidthOrHeight = 0.5f;
    /// Canvases draw in this order, lower first.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The whole canvas: canvas units from (0, 0) at the bottom-left.
    UiFrame rootFrame() const;

    /// Every visible graphic of every enabled canvas, in drawing order (topmost last).
    static void Collect(std::vector<UiNode>& out);
    static std::vector<Canvas*> allCanvases();

    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

  private:
    uint64_t sequence_ = 0;
};

}  // namespace platform
