#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// Shows the pickups in a demo scene: a row of every kind, treasure bursts streaming past
/// the ship, and the power-up spawner.
void AddPickupShowcase(platform::Scene& scene);

}  // namespace soul
