/*
 * Destroys its own object after a delay that is read once, at Start.
 */
#include "content/projectiles/ShortLived.h"

namespace soul {

using namespace platform;

void ShortLived::Start() {
    StartRoutine(Expire(seconds));
}

Routine ShortLived::Expire(float wait) {
    co_await WaitForSeconds(wait);
    platform::Destroy(gameObject());
}

}  // namespace soul
