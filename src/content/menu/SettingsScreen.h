#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Builds the settings overlay (sound, graphics, HUD and display pages) on its own canvas
/// drawn at `sortingOrder`, switched off until a settings button opens it.
platform::GameObject& BuildSettingsScreen(platform::Scene& scene, int sortingOrder);

}  // namespace soul
