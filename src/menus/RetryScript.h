#pragma once

#include "platform/core/Component.h"

namespace soul {

/// Plays the scene again from its start.
class RetryScript : public platform::Component {
  public:
    void resetScene();
};

}  // namespace soul
