#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace soul {

/// Registers every scene and validates the content tables; throws ContentError naming
/// every missing item. LoadContent, then RegisterScenes.
void RegisterContent(platform::Engine& engine);

/// Validates the content tables and renders the game's clips (the slow part of start-up);
/// throws ContentError naming every missing item.
void LoadContent(platform::Engine& engine);

/// Registers every scene by name; cheap, so a scene name can be checked before anything else.
void RegisterScenes(platform::Engine& engine);

/// The assets folder beside the program (`assets/` in its folder, a build's link to the
/// sources) or in its install prefix (`../share/soul-arcade/assets`, then the prefix it was
/// configured for); empty when none holds the tables, with `looked` naming every place tried.
std::string FindAssetsFolder(const char* argv0, std::vector<std::string>& looked);

}  // namespace soul
