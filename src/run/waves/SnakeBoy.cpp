/*
 * Sets camera and arena directly instead of through Opening, then creates the boss if it has a
 * template.
 */
#include "run/waves/SnakeBoy.h"

#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine SnakeBoy::WaveRoutine() {
    links().SetRestingCamSize(10);
    links().SetBattleBounds(40, 30);
    if (snakeBoy) Instantiate(snakeBoy, position, rotation);
    co_await WaitForSecondsRealtime(1.0f);
}

}  // namespace soul
