#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/StatsHolder.h"

namespace soul {

/// The weapon and upgrade tables that designers tune (assets/data/weapons.json and
/// upgrades.json). Loading checks every value and reports every fault in one ContentError.
struct DesignerTables {
    std::vector<StatsHolder::weaponReference> weapons;
    std::vector<StatsHolder::upgradeReference> upgrades;

    static constexpr const char* kWeaponsFile = "weapons.json";
    static constexpr const char* kUpgradesFile = "upgrades.json";
    /// A weapon class the game knows and the name its table entry carries.
    struct WeaponClass {
        std::string name;
        std::string type;
    };
    /// The nine weapons the player can own; the table holds each exactly once.
    static const std::vector<WeaponClass>& WeaponClasses();
    /// The weapon classes an entry's `type` may name.
    static const std::vector<std::string>& WeaponTypes();
    /// Upgrades that game code looks up by name.
    static const std::vector<std::string>& RequiredUpgrades();

    /// Reads and checks both files in `dataFolder`.
    static DesignerTables Load(const std::string& dataFolder);
    /// Checks both tables from their JSON text.
    static DesignerTables Parse(std::string_view weaponsJson, std::string_view upgradesJson);
    /// The tables of Application::assetsPath + "/data", read once per folder.
    static const DesignerTables& Shipped();
};

}  // namespace soul
