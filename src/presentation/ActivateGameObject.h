#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Shows or hides another object, for buttons and animations to bind.
class ActivateGameObject : public platform::Component {
  public:
    void Activate(platform::GameObject& obj);
    void DeActivate(platform::GameObject& obj);
};

}  // namespace soul
