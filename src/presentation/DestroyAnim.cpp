/*
 * Registers death as a message; receiving it deactivates the object rather than destroying it.
 */
#include "presentation/DestroyAnim.h"

namespace soul {

void DestroyAnim::death() {
    gameObject().SetActive(false);
}

void DestroyAnim::Messages(platform::MessageTable& t) {
    t.on("death", &DestroyAnim::death);
}

}  // namespace soul
