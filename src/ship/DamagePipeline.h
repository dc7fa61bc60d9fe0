#pragma once

#include <string>

#include "platform/core/Core.h"
#include "state/StatsHolder.h"

namespace soul {

/// The road every damage volume takes to what it touches: the ship's outgoing modifier for
/// the ship's own volumes, then the enemy register, or "CallOnHit" for anything the register
/// does not hold (boss parts, health parts, webs, curse grenades).
class DamagePipeline {
  public:
    /// The ship's outgoing modifier (its perk effects happen even if no damage follows);
    /// `baseDamage` as it is while there is no ship.
    static float Outgoing(float baseDamage);
    /// A registered enemy takes the hit through the register; anything else gets "CallOnHit"
    /// with `damage`. `effector` is the world point the knock-back pushes away from.
    static void Hit(platform::GameObject& target, float damage, float force, float timeStop,
                    platform::vec2 effector);
    /// Where the ship is, or `fallback` while there is no ship.
    static platform::vec2 ShipPosition(platform::vec2 fallback);
    /// The stats of the ship's active weapon; null without a ship, a weapon or stats.
    static const StatsHolder::weaponStats* ActiveWeaponStats();
    /// Starts `obj`'s animator over in its first state with no trigger pending: a pooled
    /// volume comes back at the start of its flight, not where its last use ended.
    static void Rewind(platform::GameObject& obj);
    /// The sound player's sound, if the scene has a sound player.
    static void Play(const std::string& sound);
};

}  // namespace soul
