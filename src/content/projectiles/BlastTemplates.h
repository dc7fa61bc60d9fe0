#pragma once

#include "platform/core/Prefab.h"

namespace soul {

/// Templates of the damage volumes that are not shots.

/// "grenade-explosion": a blast of radius 2.5 with a shock ring, a flash and sparks.
const platform::Prefab& GrenadeExplosionTemplate();
/// "kamikaze-explosion": radius 1 at scale 1 (the charge scales it); white-hot and orange.
const platform::Prefab& KamikazeExplosionTemplate();
/// The kamikaze charge shown in front of the ship: its animation raises the power from 0 to 1
/// over 1.2 s while the orb swells.
const platform::Prefab& KamikazeShellTemplate();
/// The claymore's blade: a glowing edge one unit long along +y from just ahead of the ship.
const platform::Prefab& ClaymoreBladeTemplate();
/// The "toxic" perk's cloud: a green haze of radius 2.2 around the ship.
const platform::Prefab& ToxicCloudTemplate();
/// A spray of sparks where a bullet strikes a shield; removes itself.
const platform::Prefab& ShieldSparkTemplate();

}  // namespace soul
