#pragma once

#include "ship/BaseWeapon.h"

namespace soul {

/// The shotgun: each tap costs a shell, dashes forward and fires a fan of pellets.
class ShipShotgun : public BaseWeapon {
  public:
    void GoodClick(platform::vec3 cursor) override;
};

}  // namespace soul
