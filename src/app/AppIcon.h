#pragma once

#include "platform/render/PixelBuffer.h"

namespace soul {

/// The program's icon, drawn from the game's own neon art: the ship's hull in its
/// glow inside a ring, on the arena's dark tile with rounded, see-through corners.
platform::PixelBuffer DrawAppIcon(int size);

}  // namespace soul
