#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// The first chapter's scene: the game scene skeleton; its run comes with the wave plan.
void BuildSection1Scene(platform::Scene& scene);

}  // namespace soul
