#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Hands the mouse (and the first finger) to the ship's active weapon as taps, holds and
/// releases, and cycles the equipped weapons with Q and E (or Tab). A chapter scene's
/// controls until the game's own input manager takes them over.
class WeaponTouchDriver : public platform::Component {
  public:
    void Update() override;

  private:
    int finger_ = -1;
};

}  // namespace soul
