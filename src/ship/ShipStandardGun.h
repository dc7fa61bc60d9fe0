#pragma once

#include "ship/BaseWeapon.h"

namespace soul {

/// The standard gun: fires by itself whenever its timer allows; a tap dashes. It carries no
/// ammunition.
class ShipStandardGun : public BaseWeapon {
  public:
    /// Fire rates at or above this many seconds switch the automatic fire off.
    static constexpr float kNoAutoFire = 100.0f;

    void Start() override;
    void GoodClick(platform::vec3 cursor) override;
    void OnIdle() override;
};

}  // namespace soul
