/*
 * Writes the difficulty and chapter, or the endless flag, into the live StatsHolder, which must
 * exist, before asking for the loading scene.
 */
#include "state/ChampButtons.h"

#include "platform/core/Engine.h"
#include "state/GameStart.h"
#include "state/StatsHolder.h"

namespace soul {

void ChampButtons::LoadChapter(int chapter) {
    StatsHolder& stats = *StatsHolder::instance;
    stats.difficulty = difficulty;
    stats.chapter = chapter;
    StartGame();
}

void ChampButtons::LoadEndless() {
    StatsHolder::instance->loadEndless = true;
    platform::SceneManager::LoadSceneAsync(kLoadingScene);
}

}  // namespace soul
