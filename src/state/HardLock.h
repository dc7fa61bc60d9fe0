#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace soul {

/// Keeps the hard difficulty locked until the purgatory's end has unlocked it.
class HardLock : public platform::Component {
  public:
    bool allow = true;
    platform::Ref<platform::Button> butt;
    platform::Ref<platform::GameObject> lockey;
    platform::Ref<platform::GameObject> hard;

    void Start() override;
};

}  // namespace soul
