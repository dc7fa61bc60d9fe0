#include "presentation/HudPart.h"

#include "platform/ui/RectTransform.h"
#include "presentation/HideHud.h"

namespace soul {

void HudPart::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (auto* rect = GetComponent<platform::RectTransform>()) {
        if (hidden) uiReturn_ = rect->anchoredPosition;
        rect->anchoredPosition = hidden ? HideHud::kHiddenPos : uiReturn_;
        return;
    }
    if (hidden) worldReturn_ = transform().localPosition();
    transform().SetLocalPosition(hidden ? platform::vec3(HideHud::kHiddenPos, 0.0f) : worldReturn_);
}

}  // namespace soul
