#pragma once

#include "platform/anim/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "ship/BaseWeapon.h"

namespace soul {

class BladeScript;

/// The claymore: a hold draws the blade in slow motion on fuel and turning swings it; a
/// quick tap dashes. It carries no ammunition.
class Claymore : public BaseWeapon {
  public:
    /// The blade object, made at the first run; it stays in the scene.
    platform::Ref<platform::GameObject> claymore;
    /// Its animation controller, with the bool "out".
    platform::Ref<platform::Animator> claymoreAnim;
    platform::Ref<BladeScript> bladeScript;
    platform::Ref<platform::ParticleSystem> ps;

    /// A hold longer than this (game seconds) draws the blade; a shorter one is a tap.
    static constexpr float kDrawAfter = 0.2f;
    static constexpr float kOutTimeScale = 0.3f;
    static constexpr int kOutPriority = 1;

    bool bladeOut() const { return isOut; }

    void Start() override;
    void OnIdle() override;
    void OnHold(platform::vec3 cursor) override;
    void OnClickUp(platform::vec3 cursor) override;
    void OnDisable() override;

  private:
    void FoldIn();

    float holdTimer = 0.0f;
    bool isOut = false;
    /// The gauge ran dry during this hold: the blade stays folded until the touch is lifted.
    bool dry_ = false;
    /// Fuel per real second while the blade is out.
    float efficiency = 0.0f;
};

}  // namespace soul
