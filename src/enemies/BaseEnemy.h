#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// The base of every regular enemy and most bosses. This is the part of the contract the
/// enemy register relies on: the fields it reads and writes, the operations it calls, and the
/// registration as the enemy is switched on and off. Movement, knock-back, eyes, sounds,
/// contacts and drops complete it with the enemy roster.
class BaseEnemy : public platform::Component {
  public:
    /// The distance read while there is no live ship to measure from.
    static constexpr float kFarFromShip = 1000.0f;

    /// Listed like any enemy, but its switch-off does not count as a kill for the wave.
    bool trap = false;
    /// Tints the hit and death effects; its visibility decides the danger and the freeze frame.
    platform::Ref<platform::SpriteRenderer> myRend;
    std::string enemyType;
    float maxHealth = 1.0f;
    float health = 1.0f;
    /// Weight in the arena's danger measure while the sprite is on screen.
    float dangerFactor = 1.0f;
    /// Game seconds after being switched on before the enemy acts.
    float innactiveTime = 0.0f;
    bool active = true;
    bool alive = true;
    bool invinsible = false;
    /// Squared distance to the ship, written by the register every frame.
    float distanceFromPlayer = kFarFromShip;

    // Virtual operations in slot order.
    /// Extra set-up of a subclass, run every time the enemy is switched on.
    virtual void AdditionalStartFunctions() {}
    void Update() override;
    virtual void IdleMove() {}
    virtual void PlayerIsDead() {}
    /// `bullet` is the world point the hit comes from; `timeStop` is a freeze-frame length
    /// an override may start.
    virtual void InflictDamage(float damage, float knockback, float timeStop,
                               platform::vec2 bullet);
    virtual void OnDeath();
    virtual void WallHit() {}
    virtual void ShipHit() {}
    virtual void EnemyHit(platform::GameObject& /*hit*/) {}
    virtual void gripping() {}

    /// Once set the enemy plays no more sounds, for the life of the object.
    void Silence();
    bool isSilenced() const { return silenced; }
    /// Switches the enemy off, which returns it to its pool and takes it off the register.
    void DestroyEnemy();

    void OnEnable() override;
    void OnDisable() override;
    void Messages(platform::MessageTable& t) override;

  private:
    platform::Routine WakeUp(float delay);
    bool silenced = false;
};

}  // namespace soul
