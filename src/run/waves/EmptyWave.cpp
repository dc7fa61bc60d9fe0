/*
 * Sets up count, camera and arena, then finishes within the frame.
 */
#include "run/waves/EmptyWave.h"

#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine EmptyWave::WaveRoutine() {
    Opening(10, 10, 40, 30);
    co_await EndOfFrame();
}

}  // namespace soul
