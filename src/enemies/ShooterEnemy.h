#pragma once

#include <memory>

#include "enemies/BaseEnemy.h"

namespace soul {

/// A walker with two muzzles: it walks to a random point of the arena, stops, turns to aim
/// and fires one shot from each muzzle (its "shoot" animation calls SpawnBullets).
class ShooterEnemy : public BaseEnemy {
  public:
    enum class enemyState { moving = 0, shooting = 1 };

    float shootTimer = 0.0f;
    enemyState myState = enemyState::moving;
    platform::Ref<platform::Transform> leftGun;
    platform::Ref<platform::Transform> rightGun;
    std::shared_ptr<const platform::AudioClip> gunNoise;

    void Start() override;
    void IdleMove() override;
    void PlayerIsDead() override;
    void ShipHit() override;
    void WallHit() override;
    void EnemyHit(platform::GameObject& hit) override;
    /// The volley: recoil and one shot from each muzzle, right then left.
    void SpawnBullets();
    void Messages(platform::MessageTable& t) override;

    bool isShooting() const { return shooting; }
    platform::vec2 currentDestination() const { return destination; }
    /// For tests and content: the next point it walks to.
    void SetDestination(platform::vec2 to) { destination = to; }

    static constexpr float kShotSpeed = 15.0f;
    static constexpr float kShotRange = 2.0f;
    static constexpr float kShotDamage = 5.0f;
    static constexpr float kShotStun = 1.0f;

  private:
    void PickDestination();
    void MoveStep();
    void ShootStep();

    bool shooting = false;
    platform::vec2 destination{0.0f};
};

}  // namespace soul
