#pragma once

#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace soul {

/// Makes a mark of the shop breathe: its image's alpha and size swing gently in real time,
/// so a tab or an item that can be bought catches the eye without flashing.
class ShopGlow : public platform::Component {
  public:
    platform::Ref<platform::Image> image;
    float period = 1.2f;  // real seconds
    float phase = 0.0f;   // 0..1 of a period, so marks side by side do not beat together

    void Update() override;
};

}  // namespace soul
