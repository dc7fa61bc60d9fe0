#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// A development scene, not in the menus: the ship in the middle and every enemy type
/// brought in from the walls in turn, each then held on a ring around the ship with its name
/// under it, so one picture shows the whole roster.
void BuildBestiaryScene(platform::Scene& scene);

}  // namespace soul
