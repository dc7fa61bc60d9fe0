#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// A development scene, not reachable from the menus: the arena cycles through the sizes
/// the game uses while the player flies the ship inside it with the mouse, so the wall
/// slide, the camera clamp and the ship's controls can be tried.
void BuildSandboxScene(platform::Scene& scene);

}  // namespace soul
