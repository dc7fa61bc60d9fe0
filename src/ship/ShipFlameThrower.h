#pragma once

#include "ship/BaseWeapon.h"

namespace soul {

class FlameThrower;

/// The flame thrower: while held it burns, carried forward, one unit and one flame puff per
/// tenth of a second.
class ShipFlameThrower : public BaseWeapon {
  public:
    /// The nozzle on the ship.
    platform::Ref<FlameThrower> thrower;

    void Awake() override;
    void GoodClick(platform::vec3 cursor) override;
    void OnHold(platform::vec3 cursor) override;
    void OnClickUp(platform::vec3 cursor) override;
    void OnDisable() override;

  private:
    void EndFlame();

    float ammoTimer = 0.0f;
    float counter = 0.0f;
};

}  // namespace soul
