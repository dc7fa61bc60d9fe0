/*
 * Waits a tenth of a real second, then requests the purification.
 */
#include "run/waves/EndlessEnd.h"

#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine EndlessEnd::WaveRoutine() {
    co_await WaitForSecondsRealtime(0.1f);
    links().CallPurify(1.5f);
}

}  // namespace soul
