#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

class SnakeHead;

/// One segment of the snake's tail. The head places it behind its predecessor every physics
/// step; shots that hit it feed the head's damage, and touching it stuns the ship.
class snakeTail : public platform::Component {
  public:
    platform::Ref<SnakeHead> head;
    /// The predecessor's anchor: where this segment sits and the heading it turns toward.
    platform::Ref<platform::Transform> myReturnPos;
    /// This segment's anchor for its successor.
    platform::Ref<platform::Transform> childReturnPos;
    platform::Ref<platform::SpriteRenderer> myRend;
    /// Bool "wings"; triggers "skinned" and "dead".
    platform::Ref<platform::Animator> myAnim;

    /// Shots' hit message: the damage goes to the head's build-up.
    void CallOnHit(float damage);
    /// Throws the ship away from this segment at force 50, unless it is escaping a grip.
    void Stun(float stunLength, float stunDamage);
    /// Called by the end of the segment's "dead" animation.
    void Death();

    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void OnDisable() override;
    void Messages(platform::MessageTable& t) override;

    static constexpr float kStunForce = 50.0f;

  private:
    /// Times this segment has counted the ship as close and not yet let it go.
    int closeCounted_ = 0;
};

}  // namespace soul
