#pragma once

#include <string>
#include <vector>

#include "economy/TextPicker.h"

namespace soul {

struct DesignerTables;

/// What the workshop shows of each item: its tab, name and pitch. The levels, prices and
/// per-level texts are the designer tables'; this is the shop's own copy.
struct ShopCatalog {
    enum class Tab { Weapons, Passives, Collectables };
    struct Entry {
        std::string name;  // the weapon's or upgrade's table name
        Tab tab;
        std::string title;
        std::string description;
    };

    static const std::vector<Entry>& Entries();
    /// The shopkeeper's lines, one drawn every time the shop opens.
    static const std::vector<TextPicker::TextField>& ShopkeeperLines();
    /// Every entry names an item of the tables and every item of the tables has an entry;
    /// throws ContentError naming each one that does not.
    static void Check(const DesignerTables& tables);
    /// Check on the shipped tables.
    static void CheckShipped();
};

}  // namespace soul
