#include "state/NewGameBegin.h"

#include "platform/store/SaveStore.h"
#include "state/GameStart.h"
#include "state/StatsHolder.h"

namespace soul {

void NewGameBegin::Begin() {
    StatsHolder& stats = *StatsHolder::instance;
    // The slot counted as empty on its progress keys alone; anything else its file still
    // holds belongs to no game and must not reach this one.
    platform::SaveStore::DeleteFile(stats.statsTag);
    platform::SaveStore::Save("difficulty", difficulty, stats.statsTag);
    platform::SaveStore::Save("started", true, stats.statsTag);
    stats.LoadData(stats.statsTag);
    StartGame();
}

}  // namespace soul
