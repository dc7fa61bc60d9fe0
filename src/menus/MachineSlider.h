#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

namespace soul {

/// Slides the room between the two machines.
class MachineSlider : public platform::Component {
  public:
    /// Triggers "left" and "right".
    platform::Ref<platform::Animator> myAnim;

    void slideLeft();
    void slideRight();
};

}  // namespace soul
