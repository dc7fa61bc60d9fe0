#pragma once

#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "state/StatsHolder.h"

namespace platform {
struct Sprite;
}

namespace soul {

/// The contract of every weapon: a component on the ship's own object, switched on while it
/// is the ship's active weapon.
class BaseWeapon : public platform::Component {
  public:
    /// 0 is the primary weapon; the ship keeps place = slot + 2.
    int slot = 0;
    std::string myName;
    /// The current level's stats, read each time the weapon is switched on; unset until then.
    std::optional<StatsHolder::weaponStats> myStats;
    int ammo = 0;
    int maxAmmo = 0;
    /// Game time before which an automatic weapon does not fire again.
    float nextShot = 0.0f;
    const platform::Sprite* weaponSprite = nullptr;
};

}  // namespace soul
