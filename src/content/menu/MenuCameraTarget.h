#pragma once

#include "platform/anim/AnimatedTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class Image;
}  // namespace platform

namespace soul {

/// What the menu camera's clips drive beyond its position: "size" (the camera's
/// orthographic size) and "fade" (the black cover over everything, 0 to 1).
class MenuCameraTarget : public platform::Component, public platform::AnimatedTarget {
  public:
    platform::Ref<platform::Camera> cam;
    platform::Ref<platform::Image> cover;

    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& out) const override;
};

}  // namespace soul
