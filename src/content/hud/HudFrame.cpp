/*
 * Scales its object by the zoom of the camera above it: size 5 gives scale 1, size 7.5 gives 1.5.
 */
#include "content/hud/HudFrame.h"

#include "platform/render/Camera.h"

namespace soul {

using namespace platform;

void HudFrame::Start() {
    LateUpdate();
}

void HudFrame::LateUpdate() {
    const Camera* cam = gameObject().GetComponentInParent<Camera>();
    if (!cam) return;
    const float s = cam->orthographicSize / kHalfHeight;
    transform().SetLocalScale(vec3(s, s, 1.0f));
}

}  // namespace soul
