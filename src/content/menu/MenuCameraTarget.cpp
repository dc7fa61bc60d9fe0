/*
 * Maps the clip properties "size" and "fade" onto the camera and cover image.
 */
#include "content/menu/MenuCameraTarget.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace soul {

bool MenuCameraTarget::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "size") {
        // "size" counts as handled even without a camera, whereas the getter then returns false.
        if (cam) cam->orthographicSize = value;
        return true;
    }
    if (property == "fade") {
        if (cover) {
            cover->color.a = std::clamp(value, 0.0f, 1.0f);
            // A value of 1.5 gives alpha 1; 0 or below deactivates the cover's object.
            cover->gameObject().SetActive(value > 0.0f);
        }
        return true;
    }
    return false;
}

bool MenuCameraTarget::GetAnimatedFloat(std::string_view property, float& out) const {
    if (property == "size" && cam) {
        out = cam->orthographicSize;
        return true;
    }
    if (property == "fade" && cover) {
        // An inactive cover reads as 0, whatever its alpha.
        out = cover->gameObject().activeSelf() ? cover->color.a : 0.0f;
        return true;
    }
    return false;
}

}  // namespace soul
