#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace soul {

/// Drops a power-up chosen at random at a whole-number spot near the arena's centre, after
/// a wait drawn anew for every cycle. One cycle runs at a time across all spawners.
class PowerUpSpawner : public platform::Component {
  public:
    std::vector<platform::Prefab> powerUps;
    /// The wait in real seconds is drawn from `minTime` to `maxTime` - 1.
    int minTime = 8;
    int maxTime = 13;
    int timeRange = 0;
    /// A cycle is running somewhere.
    static inline bool counting = false;

    void Start() override;
    void Update() override;

  private:
    platform::Routine Cycle(int wait);
};

}  // namespace soul
