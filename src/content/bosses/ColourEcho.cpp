/*
 * Multiplies the source's colour by each echo's brightness and skips echoes without a renderer.
 */
#include "content/bosses/ColourEcho.h"

namespace soul {

void ColourEcho::LateUpdate() {
    if (!source) return;
    const platform::vec3 hue(source->color);
    for (const Echo& e : echoes) {
        if (e.rend) e.rend->color = platform::vec4(hue * e.brightness, e.rend->color.a);
    }
}

}  // namespace soul
