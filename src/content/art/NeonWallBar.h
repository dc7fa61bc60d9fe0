#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Stretches a wall's neon bar from one side wall to the other as the arena slides,
/// ending where the corner pieces take over, so bars and corners meet whatever the size.
/// Sits on a child of the wall.
class NeonWallBar : public platform::Component {
  public:
    enum class Side { Top, Bot, Left, Right };

    Side side = Side::Top;

    void LateUpdate() override;
};

}  // namespace soul
