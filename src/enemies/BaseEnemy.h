#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

class EyeScript;

/// The base of every regular enemy and most bosses: health and hits, knock-back, the wake-up
/// pause, the per-frame dispatch to the enemy's own behaviour, turning, the excited eyes and
/// sounds, contacts, stunning and gripping the ship, death and its drops. Enemies are pooled:
/// each life runs from being switched on to being switched off, and the register lists the
/// enemy for exactly that long.
class BaseEnemy : public platform::Component {
  public:
    /// The distance read while there is no live ship to measure from.
    static constexpr float kFarFromShip = 1000.0f;

    /// Listed like any enemy, but its switch-off does not count as a kill for the wave.
    bool trap = false;
    /// Has the trigger "dead"; the death animation ends by calling "DestroyEnemy".
    platform::Ref<platform::Animator> myAnim;
    /// All movement sets its velocity.
    platform::Ref<platform::Rigidbody2D> rbe;
    /// Tints the hit and death effects; its visibility decides the danger and the freeze frame.
    platform::Ref<platform::SpriteRenderer> myRend;
    platform::Ref<platform::AudioSource> excitePlayer;
    platform::Ref<platform::AudioSource> deathPlayer;
    std::string enemyType;
    float maxHealth = 1.0f;
    float health = 1.0f;
    /// Fraction of the way to the target rotation per second.
    float turnRate = 0.0f;
    /// World units from the ship inside which the enemy is excited.
    float excitementRange = 0.0f;
    /// Weight in the arena's danger measure while the sprite is on screen.
    float dangerFactor = 1.0f;
    /// Game seconds after being switched on before the enemy acts.
    float innactiveTime = 0.0f;
    /// Real seconds the game freezes when the enemy dies on screen.
    float freezeTime = 0.0f;
    /// Souls dropped at death, before the "soulDrop" upgrade.
    int coins = 0;
    std::vector<platform::Ref<platform::GameObject>> myEyes;
    /// Same order and length as myEyes.
    std::vector<platform::Ref<EyeScript>> myEyeScripts;
    std::vector<std::shared_ptr<const platform::AudioClip>> deathSounds;
    std::vector<std::shared_ptr<const platform::AudioClip>> excitedSounds;
    float gripStrength = 0.0f;
    /// World units per second while gripping but not touching the ship.
    float gripFollowSpeed = 0.0f;
    float gripDamage = 0.0f;
    /// World units; the grip breaks when the ship is farther away.
    float gripRange = 0.0f;
    /// 0 while not gripping; the ship sums it over the register every frame.
    float grip = 0.0f;
    /// The AI runs only while set; cleared on enabling and during a knock-back.
    bool active = true;
    bool alive = true;
    /// A gripping enemy in contact with the ship.
    bool touching = false;
    bool excited = false;
    /// While set, hits are ignored entirely.
    bool invinsible = false;
    platform::vec3 target{0.0f};
    /// From the enemy to `target`, written by SnapToPlayer.
    platform::vec2 direction{0.0f};
    platform::quat angleToTarget{1.0f, 0.0f, 0.0f, 0.0f};
    /// Squared distance to the ship, written by the register every frame.
    float distanceFromPlayer = kFarFromShip;

    // Virtual operations in slot order.
    /// Extra set-up of a subclass, run every time the enemy is switched on.
    virtual void AdditionalStartFunctions() {}
    /// The per-frame dispatch: PlayerIsDead once the ship is dead, else IdleMove.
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
    /// Every frame while `grip` is not 0: follows the ship and lets go out of `gripRange`.
    virtual void gripping();

    /// Aims at `setTo`; an `offset` of 0 (degrees) points the enemy's up at it, 180 away.
    void SetTarget(platform::vec3 setTo, float offset);
    void RotateToTarget();
    void LookAtTarget(platform::quat targetAngle);
    void SnapToPlayer();
    void runFromPlayer();
    /// Along the enemy's up direction, in world units per second.
    void SetVelocity(float speed);
    void CheckExcitement();
    void SetEyes(const std::string& parameter, bool transistionTo);
    void SetEyesColour(platform::vec4 colour);
    void ActivateEyes();
    void DeactivateEyes();
    /// Every enemy sound goes through here: nothing once silenced or once the ship is dead.
    void PlayAudioClip(platform::AudioSource* source,
                       std::shared_ptr<const platform::AudioClip> clip, float volume, float pitch);
    /// Once set the enemy plays no more sounds, for the life of the object.
    void Silence();
    bool isSilenced() const { return silenced; }
    void SpawnParticles(const platform::Transform& location, platform::vec4 colour, float size);
    void SpawnItems(const platform::Transform& location);
    /// Pushes the enemy away from `effector` and stops its AI for force / 5 real seconds
    /// (0.01 to 2).
    platform::Routine Knockback(float force, platform::vec2 effector);
    /// Stuns the ship from this enemy's position, unless the ship is escaping a grip.
    void Stun(float stunLength, float stunDamage, float stunForce);
    /// Ignores hits for `time` real seconds.
    void SetInvisible(float time);
    /// Switches the enemy off, which returns it to its pool and takes it off the register.
    void DestroyEnemy();

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void OnCollisionExit2D(const platform::Collision2D& collision) override;
    void Messages(platform::MessageTable& t) override;

    /// Real seconds a knock-back of `force` stops the AI.
    static float KnockbackWait(float force);

    /// What one enemy bumping into another deals it, through the register.
    static constexpr float kBumpDamage = 2.0f;
    static constexpr float kBumpForce = 20.0f;

  protected:
    /// The ship's position, or the enemy's own while there is no ship.
    platform::vec3 shipPosition() const;
    /// The type word of the enemy on `other`; empty for anything that is not an enemy.
    static const std::string& TypeOf(const platform::GameObject& other);
    /// Hits `hit` through the register from this enemy's position.
    void BumpEnemy(platform::GameObject& hit, float damage, float force, float timeStop);

  private:
    platform::Routine WakeUp(float delay);
    platform::Routine Invisible(float time);
    bool silenced = false;
    /// Invulnerabilities still waiting to end; a switch-off cuts them short.
    int invisiblePending_ = 0;
};

}  // namespace soul
