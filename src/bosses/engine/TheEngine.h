#pragma once

#include <memory>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "enemies/Damager.h"
#include "enemies/StandaloneHealthManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// The third chapter's boss: a machine on the enemy base whose health is a stand-alone pool
/// fed by the damage parts on its colliders. It drives at the ship, punches it up close,
/// fires its two guns from afar and releases saws; at 60 % it turns red and fast (spreads
/// of three, the whirl), and at 0 it bursts into souls and its small third form.
class TheEngine : public BaseEnemy {
  public:
    enum class bossState { idle, punching, shooting, whirling, morphing, spawning, dead };

    bossState state = bossState::idle;
    int form = 1;
    /// The whirl is accelerating the machine.
    bool whirling = false;
    float whirlSpeed = 0.0f;
    float shootCounter = 0.0f;
    float spawnCounter = 0.0f;
    platform::Ref<platform::Transform> leftGun, rightGun;
    platform::Ref<StandaloneHealthManager> shm;
    /// Recoloured at the morph.
    std::vector<platform::Ref<platform::SpriteRenderer>> rends;
    platform::vec4 secondFormColor{1.0f, 0.2f, 0.2f, 1.0f};
    int idleSpeed = 4;
    /// Seconds between ranged attacks.
    int rangedAttackTimer = 4;
    /// Seconds between saw releases.
    int spawnTimer = 8;
    platform::Ref<platform::Transform> SpawnPoint;
    platform::Ref<platform::GameObject> pinkFlame, redFlame;
    std::shared_ptr<const platform::AudioClip> motor, gunNoise;
    platform::Prefab deathBurst;
    platform::Prefab thirdForm;
    /// Their counted-hit effect turns red at the morph.
    std::vector<platform::Ref<Damager>> damagers;

    void IdleMove() override;

    /// Sent by the health pool at every tick once it is empty: only repeats itself.
    void Death();
    void TurnRed();
    /// The end of every attack.
    void SetIdle();
    void SetTurnRate(float newRate);
    void ShootLeft();
    void ShootRight();
    void StartSpawnSaws();
    void StartWhirl();
    void EndWhirl();
    void MotorSound(float pitch);
    /// The end of the death animation: souls, the third form, and the machine is gone.
    void EngineDeath();
    void SpawnHealth();

    /// The ship is closer than this (squared): a punch; farther: the guns.
    static constexpr float kPunchRange2 = 64.0f;
    /// The morph comes at this share of the pool's maximum, or below.
    static constexpr float kMorphShare = 0.6f;
    static constexpr float kWhirlAcceleration = 25.0f;
    static constexpr int kDeathSouls = 100;
    /// Degrees between the shots of a spread.
    static constexpr float kSpread = 10.0f;

    void Start() override;
    void Messages(platform::MessageTable& t) override;

  private:
    void SawCheck();
    void PunchCheck();
    void RangedCheck();
    void Shoot(const platform::Transform* muzzle);
    platform::Routine SpawnSaws();
    bool deathDone_ = false;
};

/// Throws `count` souls from the pool "coins" at `at`, each on its own heading and speed.
void ThrowSouls(platform::vec3 at, int count);
/// The shared camera shake, where the arena has one.
void BossShake(float duration, float magnitude);

}  // namespace soul
