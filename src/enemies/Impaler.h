#pragma once

#include "enemies/StandaloneHealthManager.h"
#include "enemies/StunEnemy.h"
#include "platform/core/Prefab.h"

namespace soul {

/// An armoured brute with a lit core: it plods at the ship, winds up and dashes, and every
/// few seconds breeds a charger. Its animations move it between states; its core and joints
/// feed `shm`, whose running out plays the death.
class Impaler : public StunEnemy {
  public:
    enum class state { stopped = 0, idle = 1, spawning = 2, charging = 3, dead = 4 };

    /// Game seconds idle since the last charge; past 2 the wind-up starts.
    float chargeCounter = 0.0f;
    /// Game seconds since the last charger; past 6 one is bred.
    float spawnCounter = 0.0f;
    state myState = state::idle;
    platform::Ref<StandaloneHealthManager> shm;
    platform::Ref<platform::Transform> chargerSpawn;
    platform::Prefab deathBurst;

    void SetState(state s) { myState = s; }
    /// Animation event: releases a charger, which the wave must also kill.
    void SpawnCharger();
    /// Animation event: the burst of the death.
    void Explosion();

    void AdditionalStartFunctions() override;
    void IdleMove() override;
    void ShipHit() override;
    void WallHit() override;
    void EnemyHit(platform::GameObject& hit) override;
    void Messages(platform::MessageTable& t) override;

    static constexpr float kWindUpAfter = 2.0f;
    static constexpr float kBreedAfter = 6.0f;
    static constexpr float kPlod = 2.0f;
    static constexpr float kDash = 25.0f;
    static constexpr float kRecoil = -5.0f;
    /// Real seconds a bred charger cannot be hurt.
    static constexpr float kBredGrace = 0.5f;

  private:
    /// An animation event's number as a state.
    void SetStateNumber(float s);
    /// Back from a dash: idle with the wind-up to come.
    void Settle();
};

}  // namespace soul
