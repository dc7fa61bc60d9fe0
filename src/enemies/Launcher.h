#pragma once

#include "enemies/StandaloneHealthManager.h"
#include "enemies/StunEnemy.h"
#include "platform/core/Prefab.h"

namespace soul {

/// A heavy walker whose body shrugs off shots: it punches a ship that comes close, throws
/// grenades at one that keeps away, and now and then sweeps a beam. Only its weak points,
/// through `shm`, can bring it down; its animations carry the attacks and end them.
class Launcher : public StunEnemy {
  public:
    enum class state { stopped = 0, idle = 1, swiping = 2, throwing = 3, beaming = 4, dead = 5 };

    state myState = state::idle;
    platform::Ref<platform::Transform> throwPoint;
    platform::Ref<StandaloneHealthManager> shm;
    platform::Prefab deathParticles;

    void SetState(state s) { myState = s; }
    /// Animation event: the grenade volley.
    void Throw();
    /// Animation event: the long shake of the beam.
    void BeamShake();
    /// Animation event: the last of the death; no drops.
    void Delete();

    float punchCounter() const { return punchCounter_; }
    float throwCounter() const { return throwCounter_; }
    float beamCounter() const { return beamCounter_; }

    void AdditionalStartFunctions() override;
    void IdleMove() override;
    /// The body is armour: shots on it do nothing.
    void InflictDamage(float damage, float knockback, float timeStop,
                       platform::vec2 bullet) override;
    void OnDeath() override;
    void EnemyHit(platform::GameObject& hit) override;
    void Messages(platform::MessageTable& t) override;

    static constexpr float kWalk = 4.0f;
    /// Squared world units: closer than 7 it punches, farther it throws.
    static constexpr float kReach = 49.0f;
    static constexpr float kPunchEvery = 1.0f;
    static constexpr float kThrowEvery = 3.0f;
    static constexpr float kBeamEvery = 6.5f;
    static constexpr float kGrenadeSpeed = 30.0f;
    static constexpr float kVolleySpread = 25.0f;

  private:
    platform::Routine Volley();
    void SetStateNumber(float s);
    // Kept from life to life, and negative at first so the first attacks come late.
    float punchCounter_ = -3.0f;
    float throwCounter_ = -6.0f;
    float beamCounter_ = -9.0f;
};

}  // namespace soul
