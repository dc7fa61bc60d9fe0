#include "content/scenes/SectionScenes.h"

#include "content/chapter/ChapterScreens.h"
#include "content/pickups/PowerUpTemplates.h"
#include "content/pools/PoolRegistry.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "content/waves/ChapterWaves.h"
#include "content/waves/WavePlan.h"

namespace soul {

const std::vector<GameSceneEntry>& GameScenes() {
    // The endless run follows the fourth chapter below "hard"; purgatory has no chapter.
    static const std::vector<GameSceneEntry> scenes = {
        {"Section1", 1}, {"Section2", 2}, {"Section3", 3},   {"Section4", 4},
        {"Section5", 5}, {"Endless", 5},  {"ArcadeMode", 1},
    };
    return scenes;
}

void BuildGameScene(platform::Scene& scene, const GameSceneEntry& entry) {
    BuildGameSceneSkeleton(scene, entry.chapter, entry.name);
    // The planner first: it sizes the enemy pools before their first-frame fill.
    BuildChapterWaves(scene, WavePlan::Shipped(entry.name));
    BuildSpawning(scene);
    BuildChapterScreens(scene, entry.name);
    // The run that never ends hands out power-ups to keep it going.
    if (entry.name == "Endless") AddPowerUpSpawner(scene);
}

}  // namespace soul
