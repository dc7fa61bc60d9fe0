#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// The loading scene "LoadingScreen": a neon loading card and the component that opens the
/// game scene. Makes the persistent state when the game starts here.
void BuildLoadingScene(platform::Scene& scene);

}  // namespace soul
