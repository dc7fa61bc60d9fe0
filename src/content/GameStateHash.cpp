/*
 * Feeds the run's live state into a hash as a fixed sequence of values read from singletons and
 * scene searches, changing none of them. An absent object still adds a marker, so the sequence
 * tells a missing one from one at zero.
 */
#include "content/GameStateHash.h"

#include "economy/ScoreBar.h"
#include "enemies/BaseEnemy.h"
#include "platform/core/Engine.h"
#include "run/EventController.h"
#include "run/WaveManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {

void GameStateHash::AddTo(platform::StateHash& hash) const {
    const ShipMain* ship = ShipMain::instance.get();
    hash.Add(static_cast<int64_t>(ship != nullptr));
    // Health follows the presence flag, so a ship at zero health and no ship at all feed different
    // values.
    if (ship) hash.Add(ship->health());
    hash.Add(static_cast<int64_t>(ShipMain::dead));
    // FindObjectsOfType walks the scenes in creation order, so the order is the run's own.
    for (const BaseEnemy* enemy : platform::FindObjectsOfType<BaseEnemy>()) {
        hash.Add(std::string_view(enemy->gameObject().name));
        hash.Add(enemy->health);
    }
    const StatsHolder* stats = StatsHolder::instance.get();
    // Here and below, -1 marks an absent holder.
    hash.Add(static_cast<int64_t>(stats ? stats->soulsBanked : -1));
    const ScoreBar* bar = ScoreBar::instance.get();
    hash.Add(static_cast<int64_t>(bar ? bar->score : -1));
    hash.Add(static_cast<int64_t>(bar ? bar->multiplier : -1));
    const EventController* events = EventController::instance.get();
    hash.Add(static_cast<int64_t>(events ? events->waveNumber : -1));
    for (const WaveManager* wm : platform::FindObjectsOfType<WaveManager>())
        hash.Add(static_cast<int64_t>(wm->waveID));
}

}  // namespace soul
