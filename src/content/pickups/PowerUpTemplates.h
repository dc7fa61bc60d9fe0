#pragma once

#include <vector>

#include "platform/core/Prefab.h"

namespace platform {
class Scene;
}

namespace soul {

class PowerUpSpawner;

/// A full health refill: a green hexagon round a cross.
const platform::Prefab& HealthPowerUp();
/// A full ammunition refill: an orange hexagon round three rounds.
const platform::Prefab& AmmoPowerUp();
/// A few seconds of invulnerability: a blue hexagon round a shield bubble.
const platform::Prefab& ShieldPowerUp();
/// The power-ups a spawner chooses from.
std::vector<platform::Prefab> ShippedPowerUps();

/// Adds a power-up spawner with the shipped power-ups to a game scene.
PowerUpSpawner& AddPowerUpSpawner(platform::Scene& scene);

}  // namespace soul
