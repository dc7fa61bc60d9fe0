#pragma once

#include "platform/core/Component.h"

namespace soul {

/// The direct continue button: plays on with the state in memory.
class Continue : public platform::Component {
  public:
    void ContinueButton();
};

}  // namespace soul
