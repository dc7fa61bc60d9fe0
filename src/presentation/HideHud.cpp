#include "presentation/HideHud.h"

#include "platform/input/Input.h"
#include "presentation/HudPart.h"

namespace soul {

void HideHud::OnEnable() {
    // Woken again while hidden, the place to come back to is still the old one.
    if (hidden) return;
    if (HUD) returnPos = HUD->anchoredPosition;
    if (worldHud) worldReturnPos = worldHud->localPosition();
}

void HideHud::Update() {
    if (platform::Input::GetKeyDown(platform::Key::H)) ToggleHide();
}

void HideHud::ToggleHide() {
    hidden = !hidden;
    if (HUD) HUD->anchoredPosition = hidden ? kHiddenPos : returnPos;
    if (worldHud)
        worldHud->SetLocalPosition(hidden ? platform::vec3(kHiddenPos, 0.0f) : worldReturnPos);
    for (HudPart* part : platform::FindObjectsOfType<HudPart>()) part->SetHidden(hidden);
}

void HideHud::Messages(platform::MessageTable& t) {
    t.on("ToggleHide", &HideHud::ToggleHide);
}

}  // namespace soul
