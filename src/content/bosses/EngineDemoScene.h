#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// The third chapter's scene run straight to its machine boss after the title card.
void BuildEngineDemoScene(platform::Scene& scene);
/// The same with the machine worn down by a steady stream of hits on its core, through both
/// forms and its third to the chapter's end.
void BuildEngineFightScene(platform::Scene& scene);

}  // namespace soul
