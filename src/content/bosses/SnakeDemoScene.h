#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// The first chapter's scene started straight at its snake wave, to meet the boss at once.
void BuildSnakeDemoScene(platform::Scene& scene);

}  // namespace soul
