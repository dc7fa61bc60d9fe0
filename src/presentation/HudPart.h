#pragma once

#include "platform/core/Core.h"

namespace soul {

/// A piece of the HUD outside the layouts (the pause button, the fuel gauge, the score bar):
/// the hide key takes it off screen and back with the rest. A user-interface rectangle moves
/// by its anchored position, a world object by its local position.
class HudPart : public platform::Component {
  public:
    void SetHidden(bool hidden);

  private:
    bool hidden_ = false;
    platform::vec2 uiReturn_{0.0f};
    platform::vec3 worldReturn_{0.0f};
};

}  // namespace soul
