#pragma once

#include <string>

#include "platform/core/Core.h"

namespace soul {

class FuelCounter;

/// What the roster's weapons ask of the scene's managers, each a no-op when the manager is
/// not in the scene (a weapon is never the thing that must hold a scene together).
class WeaponSupport {
  public:
    static void Play(const std::string& sound);
    /// Starts `sound` unless it already plays.
    static void PlayOnce(const std::string& sound);
    static void Stop(const std::string& sound);
    /// Real-time shake of the game camera; magnitude in world units.
    static void Shake(float duration, float magnitude);
    static void TimeOverride(float scale, int priority);
    static void EndTimeOverride(int priority);
    /// Leaves the camera's zoom speed as it is.
    static constexpr float kKeepZoomSpeed = -1.0f;
    /// The camera's target size as a share of its default size, reached at `speed`.
    static void CamSize(float shareOfDefault, float speed);
    /// The camera's default size; 0 without a camera.
    static float DefaultCamSize();
    /// The scene's fuel gauge, or null.
    static FuelCounter* Fuel();
    /// Draws `perSecond` fuel for one real frame; false when the gauge is empty or missing.
    static bool UseFuel(float perSecond);
    static void SetRecharge(bool on);
    /// Moves `weapon`'s object along its facing by `speed` game units per second, this frame.
    static void Creep(platform::Component& weapon, float speed);
    /// One object of the object pool `pool` at the ship's muzzle; null without a muzzle.
    static platform::GameObject* FromMuzzle(const std::string& pool);
    /// The ship's muzzle flash.
    static void MuzzleFlash();
};

}  // namespace soul
