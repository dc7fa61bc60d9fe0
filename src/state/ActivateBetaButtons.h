#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace soul {

/// Shows the beta build's buttons, or the ordinary ones in their place.
class ActivateBetaButtons : public platform::Component {
  public:
    std::vector<platform::Ref<platform::GameObject>> betaButtons;
    std::vector<platform::Ref<platform::GameObject>> nonBetaButtons;

    void Start() override;
};

}  // namespace soul
