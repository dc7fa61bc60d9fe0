#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace soul {

/// Opens the settings screen.
class OpenSettings : public platform::Component {
  public:
    platform::Ref<platform::GameObject> settings;

    void OpenMenu();
};

}  // namespace soul
