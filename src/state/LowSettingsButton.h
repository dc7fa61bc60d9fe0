#pragma once

#include "platform/core/Core.h"

namespace soul {

/// One press to the lowest graphics level, for a machine that struggles.
class LowSettingsButton : public platform::Component {
  public:
    /// Stored with the next settings save.
    void SetLowSettings();
};

}  // namespace soul
