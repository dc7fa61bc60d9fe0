#pragma once

#include "ship/BaseWeapon.h"

namespace soul {

/// The sniper: a hold aims in slow motion on fuel, the release fires a rail through
/// everything in line; a quick tap only dashes.
class ShipSniper : public BaseWeapon {
  public:
    /// The sight line, a child of the ship, shown while the touch is held.
    platform::Ref<platform::GameObject> sights;

    static constexpr float kAimAfter = 0.2f;
    static constexpr float kAimTimeScale = 0.05f;
    static constexpr int kAimPriority = 1;

    bool isAiming() const { return aiming; }

    void Awake() override;
    void GoodClick(platform::vec3 cursor) override;
    void OnHold(platform::vec3 cursor) override;
    void OnClickUp(platform::vec3 cursor) override;
    void OnDisable() override;

  private:
    void ShowSights(bool on);

    bool aiming = false;
    /// Real seconds the touch has been held.
    float aimtime = 0.0f;
};

}  // namespace soul
