#pragma once

#include "platform/core/Core.h"

namespace soul {

class BladeScript;
class KamikazeShell;

/// Development content: every shot and damage volume at work in a loop, taken from the
/// scene's pools as the weapons and enemies take them (bullet volleys, an enemy plasma
/// fan, a grenade bursting on the wall, flame puffs, the rail, the swinging blade, the
/// kamikaze charge and the toxic cloud).
class VolumesShow : public platform::Component {
  public:
    /// Seconds of game time per round of the show.
    static constexpr float kCycle = 3.0f;

    void Start() override;
    void Update() override;

  private:
    platform::Routine Show();
    platform::GameObject* Take(const char* pool, platform::vec2 at, float angle);

    platform::Ref<BladeScript> blade_;
    platform::Ref<KamikazeShell> shell_;
};

}  // namespace soul
