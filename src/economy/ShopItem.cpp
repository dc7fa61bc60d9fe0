/*
 * Gives weapons and ship upgrades one interface over their entries in StatsHolder. An item holds a
 * pointer into the live state, so RaiseLevel changes the state itself, and exactly one of the two
 * pointers is set by Of.
 */
#include "economy/ShopItem.h"

#include <cassert>

namespace soul {

ShopItem ShopItem::Of(const std::string& name, bool isWeapon) {
    StatsHolder* stats = StatsHolder::instance.get();
    assert(stats && "the shop needs the persistent state");
    ShopItem item;
    if (isWeapon) {
        item.weapon = &stats->weaponsDict[name];
    } else {
        item.upgrade = &stats->upgradeDict[name];
    }
    return item;
}

bool ShopItem::FullyUpgraded() const {
    // With four listed levels, level 3 is the last. The cast to int comes before the subtraction,
    // so an empty list gives -1 and counts as full instead of wrapping round.
    if (weapon) return weapon->level >= static_cast<int>(weapon->stats.size()) - 1;
    // A length beyond the listed levels would sell a level that has no price.
    return upgrade->level >= upgrade->length ||
           upgrade->level + 1 >= static_cast<int>(upgrade->stats.size());
}

int ShopItem::NextPrice() const {
    assert(!FullyUpgraded());
    const size_t next = static_cast<size_t>(level() + 1);
    return weapon ? weapon->stats[next].price : upgrade->stats[next].price;
}

const std::string& ShopItem::NextText() const {
    assert(!FullyUpgraded());
    const size_t next = static_cast<size_t>(level() + 1);
    return weapon ? weapon->stats[next].description : upgrade->stats[next].nextText;
}

float ShopItem::Progress() const {
    const float length = weapon ? weapon->length : static_cast<float>(upgrade->length);
    // Level 2 of length 4 gives 0.5; a length of zero shows a full bar rather than dividing by it.
    return length > 0 ? static_cast<float>(level()) / length : 1.0f;
}

// Has no upper bound of its own; ShopManager::Buy checks FullyUpgraded first.
void ShopItem::RaiseLevel() {
    if (weapon) {
        ++weapon->level;
    } else {
        ++upgrade->level;
    }
}

}  // namespace soul
