#pragma once

#include "platform/core/Prefab.h"

namespace soul {

/// Pooled particle effects, each with a ParticleHelper. Callers tint them (SetColor) and
/// size them (SetSize): the designed look is at size 1.

/// Sparks flung into the arena where an enemy tears out of a wall (+y is into the arena).
const platform::Prefab& BurstEffect();
/// A hit or death puff in the enemy's colour: a flash, a spray of sparks and a smoke ring.
const platform::Prefab& ExplosionEffect();
/// A big blast: a white-hot flash, a shock ring and heavy fiery debris.
const platform::Prefab& BoomEffect();
/// A short jet of droplets squirting along +y.
const platform::Prefab& SpurtEffect();
/// A hit on a weak point: a hot flash and sparks along +y (toward the ship).
const platform::Prefab& CoreHitEffect();
/// A shot glancing off armour: a few cold sparks along +y.
const platform::Prefab& ArmourSparkEffect();
/// A counted hit on a boss in its red form.
const platform::Prefab& RedHitEffect();

}  // namespace soul
