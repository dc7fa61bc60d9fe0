#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Shakes the screen and shows `col` whenever it is switched on (a hazard slamming in).
class CollisionActivator : public platform::Component {
  public:
    platform::Ref<platform::GameObject> col;

    void OnEnable() override;
};

}  // namespace soul
