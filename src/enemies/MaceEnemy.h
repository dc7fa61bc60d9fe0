#pragma once

#include "enemies/BaseEnemy.h"

namespace soul {

/// The spinning mace of the mace mutators. Its set-up (MaceSetup) hands it the spin; how it
/// spins and what its blade does on contact come with the rest of the enemy roster.
class MaceEnemy : public BaseEnemy {
  public:
    /// The spinning part.
    platform::Ref<platform::Transform> main;
    /// Degrees per second of game time.
    float speed = 0.0f;
    bool clockwise = false;
};

}  // namespace soul
