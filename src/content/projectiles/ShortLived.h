#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Content for one-off effects made outside any pool: removes its object after `seconds` of
/// game time, so repeated sparks do not pile up in the scene.
class ShortLived : public platform::Component {
  public:
    float seconds = 0.5f;

    void Start() override;

  private:
    platform::Routine Expire(float wait);
};

}  // namespace soul
