#pragma once

#include "platform/core/Core.h"

namespace soul {

/// The treasure burst: from its first frame it pours a hundred coins, with three health and
/// three ammunition pickups among them, out along its up direction over about 3 s.
class PickupDropper : public platform::Component {
  public:
    void Start() override;

    static constexpr int kCoins = 100;
    /// Real seconds between two coins.
    static constexpr float kInterval = 0.03f;

  private:
    platform::Routine Burst();
    /// One pickup from the object pool `pool`, flung at a whole speed from `minSpeed` to
    /// `maxSpeed`; false when the pool has none to give.
    bool Throw(const char* pool, int minSpeed, int maxSpeed);
};

}  // namespace soul
