#pragma once

#include "platform/core/Prefab.h"

namespace soul {

/// The tap marker of the pool "clicks": a brief neon ring where the player tapped.
const platform::Prefab& TapMarker();

}  // namespace soul
