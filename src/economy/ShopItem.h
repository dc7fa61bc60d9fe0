#pragma once

#include <string>

#include "state/StatsHolder.h"

namespace soul {

/// One item of the shop, a weapon or a ship upgrade, read in place from the persistent state.
/// Weapons own levels 0 to the last index of `stats`; upgrades 0 to `length`.
struct ShopItem {
    StatsHolder::weaponReference* weapon = nullptr;
    StatsHolder::upgradeReference* upgrade = nullptr;

    /// The named item of the live state; an unknown name is a content fault (ContentError).
    static ShopItem Of(const std::string& name, bool isWeapon);

    int level() const { return weapon ? weapon->level : upgrade->level; }
    bool FullyUpgraded() const;
    /// Souls for the next level; only while not fully upgraded.
    int NextPrice() const;
    /// The next level's shop text; only while not fully upgraded.
    const std::string& NextText() const;
    /// level / length, the progress bar's horizontal scale.
    float Progress() const;
    void RaiseLevel();
};

}  // namespace soul
