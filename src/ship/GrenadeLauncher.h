#pragma once

#include "ship/BaseWeapon.h"

namespace soul {

/// The grenade launcher: a hold of over half a second cocks a grenade, the release lobs
/// it; a short tap only dashes.
class GrenadeLauncher : public BaseWeapon {
  public:
    /// A hold must last longer than this (game seconds) to throw.
    static constexpr float kCockAfter = 0.5f;

    /// The cocked grenade on the ship, shown while one is ready.
    platform::Ref<platform::GameObject> shell;

    void Awake() override;
    void OnIdle() override;
    void GoodClick(platform::vec3 cursor) override;
    void OnHold(platform::vec3 cursor) override;
    void OnClickUp(platform::vec3 cursor) override;
    void OnDisable() override;

  private:
    void ShowShell(bool on);

    float holdTimer = 0.0f;
    bool hold = false;
};

}  // namespace soul
