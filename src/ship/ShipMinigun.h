#pragma once

#include "ship/BaseWeapon.h"

namespace soul {

/// The minigun: a hold spins it up, then it sprays deviating rounds; a tap that never fired
/// dashes.
class ShipMinigun : public BaseWeapon {
  public:
    void GoodClick(platform::vec3 cursor) override;
    void OnHold(platform::vec3 cursor) override;
    void OnClickUp(platform::vec3 cursor) override;
    void OnDisable() override;

  private:
    // Set at creation, so the very first hold fires without its spin-up sounds.
    bool shooting = true;
    /// Real seconds the current hold has spun the barrels.
    float revUp = 0.0f;
};

}  // namespace soul
