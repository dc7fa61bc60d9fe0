#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// A development scene, not reachable from the menus: signals grow on all four walls and
/// burst eyed drones out that chase a wandering lure and die dropping souls, while
/// explosions, booms and spurts go off in the arena, and every shot and damage volume is at
/// work, on a loop.
void BuildPoolsDemoScene(platform::Scene& scene);

}  // namespace soul
