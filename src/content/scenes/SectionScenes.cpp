#include "content/scenes/SectionScenes.h"

#include "content/pools/PoolRegistry.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "content/waves/ChapterWaves.h"
#include "content/waves/WavePlan.h"
#include "economy/PurificationManager.h"
#include "platform/core/Core.h"

namespace soul {

void BuildSection1Scene(platform::Scene& scene) {
    BuildGameSceneSkeleton(scene, 1, "Section1");
    // The planner first: it sizes the enemy pools before their first-frame fill.
    BuildChapterWaves(scene, WavePlan::Shipped("Section1"));
    BuildSpawning(scene);
    // The snake's death ends the chapter through it.
    scene.CreateObject("PurificationManager").AddComponent<PurificationManager>();
}

}  // namespace soul
