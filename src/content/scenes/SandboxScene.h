#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// A development scene, not reachable from the menus: the arena cycles through the sizes
/// the game uses while the camera follows a marker flying around inside it, so the wall
/// slide and the camera clamp can be watched.
void BuildSandboxScene(platform::Scene& scene);

}  // namespace soul
