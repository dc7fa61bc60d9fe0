#include "economy/PurificationManager.h"

#include "run/GameChanger.h"
#include "state/StatsHolder.h"

namespace soul {

void PurificationManager::Awake() {
    instance = this;
}

void PurificationManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void PurificationManager::CallPurify(float /*time*/) {
    StatsHolder* stats = StatsHolder::instance.get();
    const GameChanger* arena = GameChanger::instance.get();
    if (!stats || !arena) return;
    stats->chapterDisplay = true;
    stats->chapter = arena->thisChapter + 1;
}

}  // namespace soul
