#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/StatsHolder.h"

namespace soul {

/// The ship's ordinary shot, from the pool "bullets": flies along its facing with the stats
/// of the weapon that fired it, hurts each new enemy it enters until its piercing is used
/// up, and bursts on walls and shields.
class Bullet : public platform::Component {
  public:
    /// Created where the bullet hits a shield; may be unset.
    const platform::Prefab* sheildHit = nullptr;
    StatsHolder::weaponStats myStats;
    float myDamage = 0.0f;
    /// Hits left before the bullet is spent.
    float myPiercing = 0.0f;
    platform::Ref<platform::Rigidbody2D> rbe;
    /// Has the trigger "explode"; the explosion ends by calling DestroyBullet.
    platform::Ref<platform::Animator> myAnim;

    /// Switches the bullet off, back to its pool.
    void DestroyBullet();
    /// Size, damage, piercing and speed from `myStats`; forgets the last enemy hit.
    void SetUp();
    /// A turret's own stats in place of the active weapon's, then the set-up again.
    void SetStats(const StatsHolder::weaponStats& stats);

    bool exploding() const { return dead; }

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void Messages(platform::MessageTable& t) override;

  private:
    void StartExplosion();
    void Fly();

    /// The last enemy this bullet damaged.
    platform::Ref<platform::GameObject> contact;
    /// Game seconds of flight so far.
    float fallOffCounter = 0.0f;
    /// Exploding, no longer flying.
    bool dead = false;
};

}  // namespace soul
