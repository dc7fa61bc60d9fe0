#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// A development scene, not reachable from the menus: signals grow on all four walls and
/// burst drones out, while explosions, booms and spurts go off in the arena, and every shot
/// and damage volume is at work, on a loop.
void BuildPoolsDemoScene(platform::Scene& scene);

}  // namespace soul
