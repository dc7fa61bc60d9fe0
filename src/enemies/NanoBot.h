#pragma once

#include "enemies/GripEnemy.h"

namespace soul {

/// A tiny gripper that splits into two smaller, faster bots (its animation calls
/// Reproduce), down to a smallest generation and while the wave is not crowded.
class NanoBot : public GripEnemy {
  public:
    /// Where the two offspring appear.
    platform::Ref<platform::Transform> leftSpawner;
    platform::Ref<platform::Transform> rightSpawner;

    void AdditionalStartFunctions() override;
    /// The base's dispatch, then the bool "grip" while the ship is free.
    void Update() override;
    void GripEnemyMove() override;
    void PlayerIsDead() override;
    /// Scale and health: health is size x 200 x size, rounded.
    void SetSize(float size);
    void Reproduce();
    void Messages(platform::MessageTable& t) override;

    int currentSpeed() const { return speed; }

    static constexpr float kWaveSize = 0.14f;
    /// Bots at this scale or below no longer split.
    static constexpr float kSmallest = 0.06f;
    /// No split while this many enemies or more are still to be killed.
    static constexpr int kCrowd = 30;

  private:
    int speed = 5;
};

}  // namespace soul
