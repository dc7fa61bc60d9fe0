#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

/// The game's one random generator (PCG32), seedable for tests and replays.
/// Draws are the same on every platform for the same seed.
class Random {
  public:
    static void InitState(uint64_t seed);
    /// A uniform integer from `min` to `max`, both ends included (either order).
    static int RangeInt(int min, int max);
    /// A uniform float from `min` to `max`, both ends included.
    static float Range(float min, float max);
    /// A uniform float from 0 to 1, both ends included.
    static float value();
    static vec2 insideUnitCircle();
    static uint32_t NextUInt();

    struct State {
        uint64_t state;
        uint64_t inc;
    };
    static State state();
    static void setState(State s);
};

}  // namespace platform
