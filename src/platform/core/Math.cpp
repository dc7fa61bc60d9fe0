/*
 * Rounds a double to the nearest int, with ties going to the even neighbour.
 */
#include "platform/core/Math.h"

namespace platform {

int RoundHalfEven(double x) {
    const double f = std::floor(x);
    const double diff = x - f;
    double r;
    if (diff > 0.5) {
        r = f + 1.0;
    } else if (diff < 0.5) {
        r = f;
    } else {
        // 2.5 stays at 2; -2.5 floors to -3, which is odd, and gives -2.
        r = std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
    }
    return static_cast<int>(r);
}

}  // namespace platform
