#include "presentation/ChapterTally.h"

#include <string>

#include "run/EventController.h"
#include "run/WaveManager.h"
#include "state/StatsHolder.h"

namespace soul {

void ChapterTally::Start() {
    if (const StatsHolder* stats = StatsHolder::instance.get()) soulsAtStart_ = stats->soulsBanked;
}

void ChapterTally::Update() {
    const StatsHolder* stats = StatsHolder::instance.get();
    const bool story = stats && !stats->Arcade;
    const EventController* ec = EventController::instance.get();
    // Wave 0 is started as the title card goes: until then no wave is under way.
    const int wave = story && ec ? ec->waveNumber : 0;
    const int waves = story && ec && ec->wm ? static_cast<int>(ec->wm->thisRun.size()) : 0;
    const int souls = story ? stats->soulsBanked - soulsAtStart_ : 0;
    if (wave != shownWave_ || waves != shownWaves_) {
        shownWave_ = wave;
        shownWaves_ = waves;
        if (waveText) {
            waveText->text = wave > 0 && waves > 0
                                 ? "WAVE " + std::to_string(wave) + "/" + std::to_string(waves)
                                 : "";
        }
    }
    if (souls != shownSouls_) {
        shownSouls_ = souls;
        if (soulsText) soulsText->text = story ? std::to_string(souls) + " SOULS" : "";
    }
}

}  // namespace soul
