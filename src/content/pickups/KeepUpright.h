#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Keeps its object's picture upright while its parent turns, so an icon reads the same
/// from any side.
class KeepUpright : public platform::Component {
  public:
    void LateUpdate() override;
};

}  // namespace soul
