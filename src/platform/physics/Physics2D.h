#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace platform {

class Collider2D;

/// The layer collision matrix, world settings and queries over every live scene's world.
/// Queries see transforms moved by code this frame, find triggers, and skip switched-off
/// colliders. Results come in collider creation order.
///
/// Each scene has its own world: objects kept across loads (DontDestroyOnLoad) live in the
/// kept scene's world and touch only each other, though queries search both worlds.
class Physics2D {
  public:
    /// Every layer but "Ignore Raycast" (2): the default mask of queries.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Names layer `index` (0..31) for LayerMask::NameToLayer and GetMask.
    static void SetLayerName(int index, std::string name);
    /// Back to the default names, an all-colliding matrix and the default gravity.
    static void ResetSettings();

    /// Units per second squared, scaled by each body's gravityScale.
    static vec2 gravity();
    static void SetGravity(vec2 g);

    /// A collider containing `point`, or null.
    static Collider2D* OverlapPoint(vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
    /// A collider overlapping the circle, or null.
    static Collider2D* OverlapCircle(vec2 point, float radius,
                                     uint32_t layerMask = kDefaultRaycastLayers);
    /// Fills `results` with up to `capacity` colliders overlapping the circle; returns how many.
    static int OverlapCircleNonAlloc(vec2 point, float radius, Collider2D** results, int capacity,
                                     uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(vec2 point, float radius,
                                                     uint32_t layerMask = kDefaultRaycastLayers);
    /// The first collider along the ray within `distance` units. A ray that starts inside a
    /// collider does not hit that collider.
    static RaycastHit2D Raycast(vec2 origin, vec2 direction, float distance = kMaxRayDistance,
                                uint32_t layerMask = kDefaultRaycastLayers);

    static constexpr float kMaxRayDistance = 10000.0f;

    /// Engine use: whether a query with `mask` sees `c`, and its creation order.
    static bool Accepts(const Collider2D& c, uint32_t mask);
    static uint32_t IdOf(const Collider2D& c);

  private:
    friend class PhysicsWorld;
    friend class LayerMask;
    /// Bit b of collideMask[a] set: layers a and b collide.
    static inline uint32_t collideMask_[LayerMask::kLayerCount] = {
        ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
        ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    /// Grows on every matrix or gravity change, so worlds refilter once.
    static inline uint64_t settingsVersion_ = 1;
    static inline vec2 gravity_{0.0f, -9.81f};
};

}  // namespace platform
