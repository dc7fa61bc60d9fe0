#pragma once

#include "platform/core/Component.h"

namespace soul {

/// A decoration that stays only once the game has been completed.
class BloodActivator : public platform::Component {
  public:
    void Start() override;
};

}  // namespace soul
