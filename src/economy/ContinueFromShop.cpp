#include "economy/ContinueFromShop.h"

#include <string>
#include <utility>

#include "run/GameChanger.h"
#include "state/StatsHolder.h"

namespace soul {

void ContinueFromShop::Continue() {
    StatsHolder& stats = *StatsHolder::instance;
    stats.Save();
    if (!stats.shopReturnScene.empty()) {
        const std::string scene = std::move(stats.shopReturnScene);
        stats.shopReturnScene.clear();
        platform::SceneManager::LoadScene(scene);
        return;
    }
    const GameChanger* arena = GameChanger::instance.get();
    // A shop with no arena of its own (its own scene) goes through the loading screen, which
    // opens the chapter the state names: the next after a finished one, the same after a death.
    if (arena && arena->thisChapter == stats.chapter) {
        platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().name());
    } else {
        platform::SceneManager::LoadScene(kLoadingScene);
    }
}

}  // namespace soul
