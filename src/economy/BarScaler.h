#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/ui/RectTransform.h"

namespace soul {

/// A HUD bar whose length is an upgrade's second value, in interface units.
class BarScaler : public platform::Component {
  public:
    /// The upgrade whose second value is the bar's width.
    std::string stat;
    platform::Ref<platform::RectTransform> black;
    platform::Ref<platform::RectTransform> outline;
    platform::Ref<platform::RectTransform> fill;

    void Start() override;
    void ScaleBars();
};

}  // namespace soul
