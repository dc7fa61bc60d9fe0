#include "content/scenes/SectionScenes.h"

#include "content/scenes/GameSceneSkeleton.h"

namespace soul {

void BuildSection1Scene(platform::Scene& scene) {
    BuildGameSceneSkeleton(scene, 1);
}

}  // namespace soul
