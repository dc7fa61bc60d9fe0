#pragma once

#include "economy/UpgradeButton.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// The price under an item button, as the button last drew it: gold while the souls reach
/// it, dim while they do not, "MAX" once there is nothing left to buy.
class PriceTag : public platform::Component {
  public:
    platform::Ref<UpgradeButton> button;
    platform::Ref<platform::Text> text;

    void LateUpdate() override;
};

}  // namespace soul
