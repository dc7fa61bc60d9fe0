#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Keeps the HUD's world part (the buttons and their touch colliders) the same size on screen
/// however the camera above it zooms: one HUD unit is a tenth of the picture's height.
class HudFrame : public platform::Component {
  public:
    /// Half the picture's height in HUD units.
    static constexpr float kHalfHeight = 5.0f;
    /// Half its width (the picture is 16:9).
    static constexpr float kHalfWidth = kHalfHeight * 16.0f / 9.0f;

    void Start() override;
    /// After the camera controller set this frame's size.
    void LateUpdate() override;
};

}  // namespace soul
