/*
 * Every draw goes through NextUInt, which advances one shared static state, so the order of calls
 * decides what each caller gets.
 */
#include "platform/core/Random.h"

#include <utility>

namespace platform {
namespace {

Random::State g_state{0x853c49e6748fea9bULL, 0xda3e39cb94b95bdbULL};

}  // namespace

void Random::InitState(uint64_t seed) {
    g_state.state = 0;
    // The increment must be odd for the generator to reach its full period; seed 3 gives 7.
    g_state.inc = (seed << 1u) | 1u;
    NextUInt();
    g_state.state += seed ^ 0x9E3779B97F4A7C15ULL;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = g_state.state;
    g_state.state = old * 6364136223846793005ULL + g_state.inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::RangeInt(int min, int max) {
    if (min > max) std::swap(min, max);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // The full int range spans 2^32, too wide for the 32-bit modulus below, so the raw draw serves
    // as the offset.
    if (span > 0xFFFFFFFFull) return static_cast<int>(static_cast<int64_t>(min) + NextUInt());
    // Rejection keeps every value equally likely.
    const auto s = static_cast<uint32_t>(span);
    // This equals 2^32 mod s: for a span of 10 it is 6, so draws 0 to 5 are thrown back and the
    // rest split evenly over ten remainders.
    const uint32_t limit = static_cast<uint32_t>(-s) % s;
    uint32_t r;
    do {
        r = NextUInt();
    } while (r < limit);
    return static_cast<int>(static_cast<int64_t>(min) + r % s);
}

float Random::value() {
    return static_cast<float>(NextUInt() / 4294967295.0);
}

float Random::Range(float min, float max) {
    const double t = NextUInt() / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

vec2 Random::insideUnitCircle() {
    for (;;) {
        const vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Redrawing points from the square's corners keeps the density even over the disc.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Random::State Random::state() {
    return g_state;
}
void Random::setState(State s) {
    g_state = s;
}

}  // namespace platform
