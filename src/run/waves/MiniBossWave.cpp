#include "run/waves/MiniBossWave.h"

#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine MiniBossWave::WaveRoutine() {
    Opening(1, 10, 40, 30);
    if (!miniBosses.empty()) {
        const int pick = Random::RangeInt(0, static_cast<int>(miniBosses.size()) - 1);
        // An empty template (its boss not built yet) brings nothing.
        if (const Prefab& boss = miniBosses[static_cast<size_t>(pick)]) {
            Instantiate(boss, position, rotation);
        }
    }
    co_await WaitForSecondsRealtime(1.0f);
}

}  // namespace soul
