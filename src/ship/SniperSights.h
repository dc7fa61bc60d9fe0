#pragma once

#include "platform/core/Core.h"

namespace soul {

/// The sniper's sight line on the ship.
class SniperSights : public platform::Component {
  public:
    /// First run: faces away from the ship's facing, as its picture is drawn.
    void Start() override;
};

}  // namespace soul
