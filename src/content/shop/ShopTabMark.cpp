#include "content/shop/ShopTabMark.h"

#include "economy/ShopManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace soul {

void ShopTabMark::Update() {
    const ShopManager* shop = ShopManager::instance.get();
    const bool on = shop && panel && shop->activeItemPanel.get() == panel.get();
    if (mark) mark->SetActive(on);
    if (label) label->color = on ? onColor : offColor;
}

}  // namespace soul
