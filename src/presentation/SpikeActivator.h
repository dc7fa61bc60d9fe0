#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Keeps a hazard only in the story mode on "hard"; anywhere else it hides from the first frame.
class SpikeActivator : public platform::Component {
  public:
    void Start() override;
};

}  // namespace soul
