/*
 * Holds a reference to one window and the action that shows it.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace soul {

class OpenWindow : public platform::Component {
  public:
    platform::Ref<platform::GameObject> window;

    void Open();
};

}  // namespace soul
