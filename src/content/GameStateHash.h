#pragma once

#include "platform/core/StateHasher.h"

namespace soul {

/// The game's part of the state hash: the ship's health, every live enemy's health, the
/// banked souls, the score and multiplier, and the wave reached.
class GameStateHash : public platform::StateHashContributor {
  public:
    void AddTo(platform::StateHash& hash) const override;
};

}  // namespace soul
