#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

/// An orthographic 2D camera looking down -z at its transform's position. Screen
/// points are pixels of the game picture, origin bottom-left (see Screen); viewport
/// points run 0..1 over it. Cameras draw in `depth` order, lower first.
class Camera : public Component {
  public:
    enum class ClearFlags { SolidColor, Nothing };

    /// Half the view's height in world units.
    float orthographicSize = 5.0f;
    float depth = 0.0f;
    vec4 backgroundColor{0.02f, 0.02f, 0.06f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;

    /// Width over height of the game picture.
    float aspect() const;
    /// The view's size in world units.
    vec2 viewSize() const {
        return vec2(2.0f * orthographicSize * aspect(), 2.0f * orthographicSize);
    }

    /// z of the result is the camera's z plus `screen.z`.
    vec3 ScreenToWorldPoint(vec3 screen) const;
    /// z of the result is the point's distance in front of the camera.
    vec3 WorldToScreenPoint(vec3 world) const;
    vec3 ViewportToWorldPoint(vec3 viewport) const;
    vec3 WorldToViewportPoint(vec3 world) const;
    static vec3 ScreenToViewportPoint(vec3 screen);
    static vec3 ViewportToScreenPoint(vec3 viewport);

    /// Whether a world rectangle overlaps this camera's view (touching an edge is not).
    bool Sees(vec2 worldMin, vec2 worldMax) const;

    /// The enabled camera tagged "MainCamera", else the first enabled one, else null.
    static Camera* main();
    /// Every enabled camera on an active object, by depth then creation.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

  private:
    uint64_t sequence_ = 0;
};

}  // namespace platform
