#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// A development scene, not reachable from the menus: a marker flying a figure eight
/// and a ring of spinning satellites.
void BuildSandboxScene(platform::Scene& scene);

}  // namespace soul
