#pragma once

#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// The base of every pickup: launched when its pool hands it out, pulled toward the ship
/// while anything is inside its magnet zone, collected on touching the ship, lost on
/// touching a wall, and blinking out once its life is over.
class BaseCollectable : public platform::Component {
  public:
    platform::Ref<platform::Rigidbody2D> myRB;
    /// The ship's object, taken from the arena controller at every activation.
    platform::Ref<platform::GameObject> ship;
    /// The pull zone, a trigger circle on a child of the pickup.
    platform::Ref<platform::CircleCollider2D> magnet;
    /// Game seconds the pickup lies before it starts to blink out.
    float lifeTime = 8.0f;
    /// Launch speed of the current activation, in units per second.
    float pushForce = 0.0f;
    platform::Ref<platform::SpriteRenderer> mySR;

    // Virtual operations in slot order.
    virtual void OnPlayerContact() {}
    virtual void OnWallContact() {}
    virtual void AdditionalStartFunctions() {}

    /// Switches the pickup off, which returns it to its pool.
    void Disable();
    /// The magnet zone's radius in world units, whatever the pickup's scale.
    float magnetRadius() const;

    void OnEnable() override;
    void OnTriggerStay2D(platform::Collider2D& other) override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

    /// Pull speed toward the ship, in units per second of game time.
    static constexpr float kPullSpeed = 10.0f;
    static constexpr int kBlinks = 10;
    /// Game seconds the sprite stays hidden, then shown, in each blink.
    static constexpr float kBlinkHalf = 0.1f;

  protected:
    /// Plays a sound of the scene's sound player, if there is one.
    static void PlaySound(const char* name);
    /// A small flash of the pickup's colour where it was taken.
    void Sparkle() const;

  private:
    platform::Routine deathCount();
    void FitMagnet();
    /// A drop made inside the walls is launched no harder than lets it come to rest before
    /// the nearest wall on its way: a coin from a kill beside a wall is not lost at once.
    void StopShortOfTheWalls();
    float magnetRadius_ = 0.0f;
};

}  // namespace soul
