#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Signs the player in to the game services on its first frame; nothing waits for the answer.
class ServicesSignIn : public platform::Component {
  public:
    void Start() override;
};

}  // namespace soul
