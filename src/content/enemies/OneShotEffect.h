#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Goes away with its object once that is switched off: for an effect made fresh (a
/// death burst) rather than taken from a pool, so none are left lying about.
class OneShotEffect : public platform::Component {
  public:
    void OnDisable() override;
};

}  // namespace soul
