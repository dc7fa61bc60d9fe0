/*
 * Picks one scene name by strict precedence: arcade, then a section override, then an endless
 * request, then the chapter.
 */
#include "run/LoadingScreen.h"

#include <cassert>

#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

std::string LoadingScreen::NextScene(StatsHolder& stats) {
    if (stats.Arcade) return "ArcadeMode";
    if (stats.sceneOverride != 0) {
        const int section = stats.sceneOverride;
        // Copied before it is cleared, so an override of 3 opens Section3 once. Arcade mode
        // returns earlier and leaves the override pending.
        stats.sceneOverride = 0;
        return "Section" + std::to_string(section);
    }
    if (stats.loadEndless) {
        stats.loadEndless = false;
        return "Endless";
    }
    switch (stats.chapter) {
        case 1:
        case 2:
        case 3:
        case 4:
            return "Section" + std::to_string(stats.chapter);
        case 5:
            // Only the exact text "hard" opens the fifth section; any other difficulty goes to
            // Endless.
            return stats.difficulty == "hard" ? "Section5" : "Endless";
        default:
            return "Endless";
    }
}

void LoadingScreen::Start() {
    StatsHolder* stats = StatsHolder::instance.get();
    assert(stats && "the loading scene needs the persistent state");
    if (!stats) return;
    SceneManager::LoadSceneAsync(NextScene(*stats));
}

}  // namespace soul
