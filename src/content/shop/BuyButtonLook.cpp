/*
 * Recolours the buy button each frame from the item on the panel and the banked souls.
 */
#include "content/shop/BuyButtonLook.h"

#include "economy/ShopItem.h"
#include "state/StatsHolder.h"

namespace soul {

void BuyButtonLook::LateUpdate() {
    if (!panel || panel->upgradeName.empty() || !StatsHolder::instance) return;
    const ShopItem item = ShopItem::Of(panel->upgradeName, panel->weapon);
    // The test for a full upgrade comes first, so a finished item is never asked for its next
    // price.
    const bool live =
        !item.FullyUpgraded() && StatsHolder::instance->soulsBanked >= item.NextPrice();
    const platform::vec4 lit{1.0f, 0.3f, 0.75f, 1.0f};
    const platform::vec4 dim{0.4f, 0.32f, 0.45f, 1.0f};
    if (frame) frame->color = live ? lit : dim;
    if (label) {
        label->color = live ? lit : dim;
        label->text = item.FullyUpgraded() ? "MAXED" : "BUY";
    }
}

}  // namespace soul
