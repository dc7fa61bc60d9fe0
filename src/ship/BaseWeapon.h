#pragma once

#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "state/StatsHolder.h"

namespace platform {
struct Sprite;
}

namespace soul {

class ShipMain;

/// The contract of every weapon: a component on the ship's own object, switched on while it
/// is the ship's active weapon. It turns taps into shots and into the ship's movement along
/// its facing.
class BaseWeapon : public platform::Component {
  public:
    /// 0 is the primary weapon; the ship keeps place = slot + 2.
    int slot = 0;
    std::string myName;
    /// The current level's stats, read each time the weapon is switched on; unset until then.
    std::optional<StatsHolder::weaponStats> myStats;
    int ammo = 0;
    int maxAmmo = 0;
    /// Game time before which an automatic weapon does not fire again.
    float nextShot = 0.0f;
    const platform::Sprite* weaponSprite = nullptr;

    /// The enabling step: the level's stats and the ship's picture.
    void OnEnable() override;
    /// First run: a full magazine.
    void Start() override;
    /// `cursor` is the touch in world coordinates; its depth is not used.
    virtual void GoodClick(platform::vec3 /*cursor*/) {}
    virtual void OnHold(platform::vec3 /*cursor*/) {}
    virtual void OnClickUp(platform::vec3 /*cursor*/) {}
    /// Every frame while active, unless the arena is paused or the ship is dead.
    virtual void OnIdle() {}
    /// Back to the previous weapon after `time` game seconds.
    virtual void ReinableIn(float /*time*/) {}

    /// Reads the level's stats and picture from the weapon table entry under `myName`.
    void CalculateStats();
    void SetAmmoText();
    /// The tap entry point: the tap marker, then a shot or a dry fire.
    void OnClick(platform::vec3 cursor);
    /// Turns the ship at once so its up direction points at `cursor`.
    void rotateToMouse(platform::vec3 cursor);
    /// The ship's velocity along its facing, in units per second.
    void SetVelocity(float velocity);
    /// One bullet from the pool "bullets" at the muzzle, turned by `offset` degrees.
    void Shoot(float offset);

    bool isDry() const { return myStats && myStats->hasAmmo && ammo <= 0; }

  protected:
    ShipMain* ship() const;
    /// A stun or grip taking over ends the weapon selection's slow motion.
    static void EndSelectPause();
    /// The "volatile" perk: now and then an explosion bursts around the ship as a special
    /// weapon takes over. True when it went off.
    bool VolatileBurst() const;
};

}  // namespace soul
