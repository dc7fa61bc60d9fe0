#pragma once

namespace soul {

/// The physics layers of pickups: their bodies meet only the ship's layer "player" and the
/// arena's "walls" (never each other, so a burst of a hundred coins does not push itself
/// apart, nor the arena-wide trigger that would pull them all); their magnet zones meet
/// only the ship. Names the layers and sets the collision
/// matrix for them; cheap to call again.
void UsePickupLayers();

int PickupLayer();
int MagnetLayer();

}  // namespace soul
