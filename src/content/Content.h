#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace soul {

/// Registers every scene and validates the content tables; throws ContentError naming
/// every missing item.
void RegisterContent(platform::Engine& engine);

/// The assets folder: the installed one beside the program, else the source tree's.
std::string FindAssetsFolder(const char* argv0);

}  // namespace soul
