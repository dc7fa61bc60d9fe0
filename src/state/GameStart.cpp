/*
 * Marks the chapter title for display if a StatsHolder exists, then requests the loading scene.
 */
#include "state/GameStart.h"

#include "platform/core/Engine.h"
#include "state/StatsHolder.h"

namespace soul {

void StartGame() {
    if (StatsHolder::instance) StatsHolder::instance->chapterDisplay = true;
    platform::SceneManager::LoadSceneAsync(kLoadingScene);
}

}  // namespace soul
