#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

namespace soul {

/// A later visit to the cabinet room in the same run of the program: the intro was seen at
/// the start, so the room comes up at once, in front of the machine the player left.
class ReturnVisit : public platform::Component {
  public:
    /// The cabinet camera; its "skip" ends the intro.
    platform::Ref<platform::Animator> zoomAnim;
    /// The machine slider's; "ForceRight" puts the right machine in front.
    platform::Ref<platform::Animator> slideAnim;
    /// The player left from the right machine.
    bool rightMachine = false;

    void Update() override;
};

}  // namespace soul
