/*
 * Holds a reference to one window and the action that hides it.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace soul {

class CloseWindow : public platform::Component {
  public:
    platform::Ref<platform::GameObject> window;

    void Close();
};

}  // namespace soul
