#pragma once

#include "platform/core/Core.h"

namespace soul {

class MaceSetup;

/// The "mace" perk's object: a mace on a chain that rides with the ship and swings around it.
class ShipMace : public platform::Component {
  public:
    /// The chain builder.
    platform::Ref<MaceSetup> ms;

    /// A fresh spin and chain length each time it is switched on.
    void OnEnable() override;
    /// Onto the ship, turned on by its spin.
    void Update() override;

    float spin() const { return speed; }

  private:
    /// Degrees per second of game time.
    float speed = 0.0f;
};

}  // namespace soul
