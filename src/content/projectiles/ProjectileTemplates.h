#pragma once

#include "platform/core/Prefab.h"

namespace soul {

/// The templates of the pooled shots, each named after its pool.

/// "bullets": the ship's shot, a hot pink streak along +y that bursts into a ring.
const platform::Prefab& BulletTemplate();
/// The enemies' plasma shot of the register's projectile pool: a glowing orb, tinted per shot.
const platform::Prefab& EnemyShotTemplate();
/// "grenade": the ship's grenade, a cyan shell with a blinking fuse.
const platform::Prefab& GrenadeTemplate();
/// "enemy-grenade": an enemy's grenade, red, bursting on the ship.
const platform::Prefab& EnemyGrenadeTemplate();
/// "flame": one flame-thrower puff, launched forward, swelling and cooling from yellow to red.
const platform::Prefab& FlameTemplate();
/// "rails": the sniper's beam, 40 units along +y, fading and thinning out.
const platform::Prefab& RailTemplate();

}  // namespace soul
