#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Stretches a wall's neon bar from one side wall to the other as the arena slides, so
/// the bars meet at the corners whatever the size. Sits on a child of the wall.
class NeonWallBar : public platform::Component {
  public:
    enum class Side { Top, Bot, Left, Right };

    Side side = Side::Top;
    /// How far the bar runs past each corner, in world units, so neighbours overlap.
    float overhang = 0.1f;

    void LateUpdate() override;
};

}  // namespace soul
