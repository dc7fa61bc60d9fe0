/*
 * Rewrites the tag each frame from the button's price and the banked souls.
 */
#include "content/shop/PriceTag.h"

#include <string>

#include "state/StatsHolder.h"

namespace soul {

void PriceTag::LateUpdate() {
    if (!button || !text || !StatsHolder::instance) return;
    const int price = button->price;
    // Tested before the souls are compared, as this value marks a finished item and is no price to
    // show.
    if (price >= UpgradeButton::kFullyUpgradedPrice) {
        text->text = "MAX";
        text->color = platform::vec4(0.3f, 0.95f, 1.0f, 1.0f);
    } else {
        text->text = std::to_string(price) + " souls";
        const bool affordable = StatsHolder::instance->soulsBanked >= price;
        text->color = affordable ? platform::vec4(1.0f, 0.84f, 0.35f, 1.0f)
                                 : platform::vec4(0.55f, 0.5f, 0.68f, 1.0f);
    }
}

}  // namespace soul
