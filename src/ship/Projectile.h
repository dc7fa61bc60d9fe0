#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// The enemies' shot, from the pool registry's projectile pool: flies straight, stuns the ship
/// or hurts an enemy it touches, and explodes on anything it hits or when its time is up.
class Projectile : public platform::Component {
  public:
    platform::Ref<platform::Rigidbody2D> myRb;
    /// Has the trigger "explode"; the explosion ends by calling DestroyBullet.
    platform::Ref<platform::Animator> myAnim;
    /// Tinted per shot.
    platform::Ref<platform::SpriteRenderer> myRend;
    /// World units per second.
    float speed = 0.0f;
    /// Game seconds before it explodes by itself.
    float range = 0.0f;
    float damage = 0.0f;
    /// Game seconds of stun it gives the ship; also its knock-back force on enemies.
    float stunLength = 0.0f;

    /// Called right after the projectile leaves its pool; the time until it explodes by
    /// itself counts from then.
    void SetProperties(float newSpeed, float newRange, float newDamage, float newStunLength,
                       platform::vec4 colour);
    /// Switches the projectile off, back to its pool.
    void DestroyBullet();
    /// A ship shot brings it down.
    void CallOnHit(float hitDamage);

    void OnEnable() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void Messages(platform::MessageTable& t) override;

  private:
    void Fly();
    void Explode();
    platform::Routine Lifetime(float seconds);

    platform::RoutineHandle lifetime_;
};

}  // namespace soul
