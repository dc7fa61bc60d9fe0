#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// The first chapter's scene run straight to its snake wave after the title card.
void BuildSnakeDemoScene(platform::Scene& scene);
/// The same with the snake worn down by a steady stream of hits, phase by phase to its death.
void BuildSnakeFightScene(platform::Scene& scene);

}  // namespace soul
