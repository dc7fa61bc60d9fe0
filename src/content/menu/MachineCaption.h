#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace soul {

/// Names the machine in front of the player under the room's play button.
class MachineCaption : public platform::Component {
  public:
    platform::Ref<platform::Text> caption;

    void Update() override;
};

}  // namespace soul
