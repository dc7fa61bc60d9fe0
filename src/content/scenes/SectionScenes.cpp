#include "content/scenes/SectionScenes.h"

#include "content/pools/PoolRegistry.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "content/ship/WeaponTouchDriver.h"
#include "content/waves/ChapterWaves.h"
#include "content/waves/WavePlan.h"

namespace soul {

void BuildSection1Scene(platform::Scene& scene) {
    BuildGameSceneSkeleton(scene, 1, "Section1");
    // The planner first: it sizes the enemy pools before their first-frame fill.
    BuildChapterWaves(scene, WavePlan::Shipped("Section1"));
    BuildSpawning(scene);
    scene.CreateObject("TouchDriver").AddComponent<WeaponTouchDriver>();
}

}  // namespace soul
