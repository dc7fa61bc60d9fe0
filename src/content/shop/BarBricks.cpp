/*
 * Spreads the gaps evenly over the bar each frame and hides those the item does not need.
 */
#include "content/shop/BarBricks.h"

#include "economy/ShopItem.h"

namespace soul {

void BarBricks::LateUpdate() {
    int levels = 0;
    if (panel && !panel->upgradeName.empty()) {
        const ShopItem item = ShopItem::Of(panel->upgradeName, panel->weapon);
        levels = item.weapon ? static_cast<int>(item.weapon->length) : item.upgrade->length;
    }
    for (size_t i = 0; i < gaps.size(); ++i) {
        if (!gaps[i]) continue;
        const int at = static_cast<int>(i) + 1;
        // Stops short of the bar's end: 4 levels at width 100 put gaps at -25, 0 and 25. With 0
        // levels none shows and nothing is divided.
        const bool shown = at < levels;
        gaps[i]->gameObject().SetActive(shown);
        if (shown) {
            gaps[i]->anchoredPosition.x =
                width * static_cast<float>(at) / static_cast<float>(levels) - width / 2;
        }
    }
}

}  // namespace soul
