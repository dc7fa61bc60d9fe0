#pragma once

#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

namespace platform {
class Scene;
class GameObject;
}  // namespace platform

namespace soul {

/// The player's ship: a neon dart with its glow, exhaust, muzzle flash, hit flash and death
/// animation, its body and collider, and the two special weapons.
const platform::Prefab& ShipTemplate();
/// The explosion left where the ship dies.
const platform::Prefab& ShipDeathBurst();
/// Places the ship in a game scene at `position`.
platform::GameObject& AddShip(platform::Scene& scene, platform::vec3 position = platform::vec3(0));

}  // namespace soul
