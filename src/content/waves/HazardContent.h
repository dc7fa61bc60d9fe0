#pragma once

#include <string>
#include <vector>

#include "platform/core/Prefab.h"

namespace platform {
class Scene;
}

namespace soul {

class MutatorManager;

/// One web strand with its two anchors: a pale neon line that holds the ship, and two glowing
/// knots that shots wear down. The web mutator's strand; the spider queen's webs are the same.
const platform::Prefab& WebTemplate();

/// The mutator manager and the scene's mutators, from designer_waves.json.
MutatorManager& BuildMutators(platform::Scene& scene);

/// The sounds the hazards play, checked with the game's other clips.
const std::vector<std::string>& HazardClipNames();

}  // namespace soul
