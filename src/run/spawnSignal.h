#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// A seam on the inside of a wall that grows and bursts an enemy out. Its growing animation
/// calls spawnEnemy and then destroyThis.
class spawnSignal : public platform::Component {
  public:
    /// The enemy pool to take from; set by the spawner.
    std::string enemyType;
    platform::vec4 burstColour{1.0f};
    /// Where the enemy comes out; a child of the signal.
    platform::Ref<platform::Transform> spawnPos;
    platform::Ref<platform::SpriteRenderer> myRend;

    void spawnEnemy();
    /// Switches the signal off, returning it to its pool.
    void destroyThis();

    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
