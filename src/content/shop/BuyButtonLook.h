#pragma once

#include "economy/UniversalSidePanel.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace soul {

/// Lights the side panel's buy button while its item can be bought now, dims it otherwise.
class BuyButtonLook : public platform::Component {
  public:
    platform::Ref<UniversalSidePanel> panel;
    platform::Ref<platform::Image> frame;
    platform::Ref<platform::Text> label;

    void LateUpdate() override;
};

}  // namespace soul
