#pragma once

#include "ship/BaseWeapon.h"

namespace soul {

class KamikazeShell;

/// The kamikaze: a hold shows and charges a blast in front of the ship, cocked after half a
/// second; the release sets it off and launches the ship by the charge.
class Kamikaze : public BaseWeapon {
  public:
    /// The charge on the ship, shown while held.
    platform::Ref<platform::GameObject> kamikaze;
    platform::Ref<KamikazeShell> kamikazeScript;
    /// Launch speed at full charge.
    float maxLaunchSpeed = 50.0f;

    /// A hold must last longer than this (game seconds) to cock the charge.
    static constexpr float kCockAfter = 0.5f;

    bool isCocked() const { return cocked; }

    void Awake() override;
    void OnIdle() override;
    void GoodClick(platform::vec3 cursor) override;
    void OnHold(platform::vec3 cursor) override;
    void OnClickUp(platform::vec3 cursor) override;
    void OnDisable() override;

  private:
    void ShowCharge(bool on);

    float holdTimer = 0.0f;
    bool hold = false;
    bool cocked = false;
};

}  // namespace soul
