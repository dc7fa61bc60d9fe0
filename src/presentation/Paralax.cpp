/*
 * Start turns distance into a negative factor, and each LateUpdate places the object at the
 * camera's position times that factor.
 */
#include "presentation/Paralax.h"

#include "presentation/CamController.h"

namespace soul {

void Paralax::Start() {
    // A distance of 2 becomes -0.2, so a camera at x 10 puts the object at x -2.
    distance /= -10.0f;
}

void Paralax::LateUpdate() {
    const CamController* cam = CamController::instance.get();
    if (!cam) return;
    const platform::vec3 c = cam->transform().position();
    transform().SetPosition(platform::vec3(c.x * distance, c.y * distance, 0.0f));
}

}  // namespace soul
