#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// One eye of an enemy: turns toward its owner's target, takes the owner's bools ("excited")
/// and colour, hides when the owner dies, and blinks by itself if asked to.
class EyeScript : public platform::Component {
  public:
    /// Bools set by the owner; triggers "blinkStart" and "blinkEnd".
    platform::Ref<platform::Animator> myEyeAnim;
    platform::Ref<platform::SpriteRenderer> myRend;
    /// Drawn and hidden together with the eye; keeps its own colour. May be empty.
    platform::Ref<platform::SpriteRenderer> pupilRend;
    bool isBlinker = false;
    /// Game seconds between "blinkStart" and "blinkEnd".
    float blinkLength = 0.15f;
    /// Bounds of the game-time pause between blinks.
    float minBlinkTime = 2.0f;
    float maxBlinkTime = 5.0f;
    /// Fraction of the way to the target rotation per second.
    float lookRate = 5.0f;

    void RotateToTarget(platform::quat targetAngle);
    void SetAnim(const std::string& parameter, bool transistionTo);
    void SetColour(platform::vec4 colour);
    /// Hides the eye's drawing; the object stays active, so it keeps blinking.
    void Deactivate();
    void Activate();
    platform::Routine BlinkRoutine();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(bool on);
    /// Between "blinkStart" and "blinkEnd".
    bool shut_ = false;
};

}  // namespace soul
