/*
 * Deletes the story save and reloads through DeleteSave before setting started, which the reload
 * would otherwise overwrite.
 */
#include "state/NewGame.h"

#include "platform/core/Engine.h"
#include "state/GameStart.h"
#include "state/StatsHolder.h"

namespace soul {

void NewGame::Accept() {
    StatsHolder& stats = *StatsHolder::instance;
    stats.DeleteSave();
    stats.started = true;
    platform::SceneManager::LoadSceneAsync(kLoadingScene);
}

}  // namespace soul
