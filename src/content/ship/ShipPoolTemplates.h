#pragma once

#include "platform/core/Prefab.h"

namespace soul {

/// The tap marker of the pool "clicks": a brief neon ring where the player tapped.
const platform::Prefab& TapMarker();
/// The ordinary bullet of the pool "bullets": a bright short streak.
const platform::Prefab& ShipBullet();

}  // namespace soul
