#pragma once

#include <vector>

#include "economy/UniversalSidePanel.h"
#include "platform/core/Core.h"
#include "platform/ui/RectTransform.h"

namespace soul {

/// Splits the side panel's progress bar into one brick per level of the item on show.
class BarBricks : public platform::Component {
  public:
    platform::Ref<UniversalSidePanel> panel;
    /// Thin gaps laid over the bar; as many as the longest item needs, less one.
    std::vector<platform::Ref<platform::RectTransform>> gaps;
    float width = 100.0f;  // the bar's width, canvas units

    void LateUpdate() override;
};

}  // namespace soul
