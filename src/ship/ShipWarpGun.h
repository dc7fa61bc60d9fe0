#pragma once

#include "ship/BaseWeapon.h"

namespace soul {

/// The warp gun: a tap fires a bolt; a hold slows time and widens the view, and past a
/// second warps the ship to the touch, leaving a short slow-down that burns fuel.
class ShipWarpGun : public BaseWeapon {
  public:
    static constexpr float kSlowAfter = 0.1f;
    static constexpr float kWidenAfter = 0.15f;
    static constexpr float kWarpAfter = 1.0f;
    /// A release sooner than this is a tap, and fires.
    static constexpr float kTapUnder = 0.3f;
    static constexpr float kSlowTimeScale = 0.05f;
    static constexpr int kSlowPriority = 5;
    /// The override the end of the slow-down also lifts.
    static constexpr int kAfterWarpPriority = 1;

    bool isSlow() const { return slow; }
    bool hasWarped() const { return warped; }

    void GoodClick(platform::vec3 cursor) override;
    void OnHold(platform::vec3 cursor) override;
    void OnClickUp(platform::vec3 cursor) override;
    void OnIdle() override;
    void OnDisable() override;

  private:
    void EndSlow();
    void CameraBack();

    /// Real seconds the touch has been held.
    float holdTimer = 0.0f;
    /// Real seconds of the slow-down after a warp.
    float slowTimer = 0.0f;
    bool warped = false;
    bool slow = false;
};

}  // namespace soul
