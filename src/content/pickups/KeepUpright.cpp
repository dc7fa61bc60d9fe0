/*
 * Resets the rotation to identity in LateUpdate, after the ordinary updates have turned the
 * parent.
 */
#include "content/pickups/KeepUpright.h"

namespace soul {

void KeepUpright::LateUpdate() {
    transform().SetRotation(platform::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace soul
