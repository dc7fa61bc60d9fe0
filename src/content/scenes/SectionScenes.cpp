#include "content/scenes/SectionScenes.h"

#include "content/cards/CardScreen.h"
#include "content/chapter/ChapterScreens.h"
#include "content/hud/ScoreBarHud.h"
#include "content/pickups/PowerUpTemplates.h"
#include "content/pools/PoolRegistry.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "content/ship/PerkObjects.h"
#include "content/waves/ChapterWaves.h"
#include "content/waves/HazardContent.h"
#include "content/waves/WavePlan.h"
#include "menus/ServicesSignIn.h"
#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"

namespace soul {
namespace {

/// Over the game's HUD, under the death and score screens.
constexpr int kScoreCanvasOrder = 10;

/// What purgatory adds to a game scene: the score bar that counts the run, the sign-in to
/// the game services the run's high score is submitted to, the perks in force, and the cards
/// between waves with the curses they bring.
void AddPurgatoryScoring(platform::Scene& scene) {
    platform::GameObject& canvas = scene.CreateObject("ScoreCanvas");
    canvas.AddComponent<platform::Canvas>().sortingOrder = kScoreCanvasOrder;
    BuildScoreBarHud(canvas.transform());
    scene.CreateObject("ServicesSignIn").AddComponent<ServicesSignIn>();
    AddPerkRegistry(scene);
    AddPurgatoryCards(scene, canvas.transform());
}

}  // namespace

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
    BuildMutators(scene);
    BuildChapterScreens(scene, entry.name);
    // The run that never ends hands out power-ups to keep it going.
    if (entry.name == "Endless") AddPowerUpSpawner(scene);
    if (entry.name == "ArcadeMode") AddPurgatoryScoring(scene);
}

}  // namespace soul
