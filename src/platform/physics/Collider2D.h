#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

class b2Body;
class b2Fixture;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

/// A shape in the physics world. It joins the nearest Rigidbody2D on its object or a parent;
/// without one it is static. The object's scale scales the shape.
///
/// Contact calls go to every enabled component on the collider's object and, when the body
/// is on a parent object, to the body's object too (each object once).
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    /// Centre of the shape in the object's local space (scaled with it).
    vec2 offset() const { return offset_; }
    void SetOffset(vec2 o);

    /// Box2D's friction coefficient (0.4 unless set) and restitution (0: no bounce).
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    /// The body this collider moves with, or null when it is static.
    Rigidbody2D* attachedRigidbody() const;
    /// The world-space box around the shape, from the transform as it is now.
    Bounds bounds() const;
    /// Whether the world point lies inside the shape (false when switched off).
    bool OverlapPoint(vec2 point) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    /// Marks the Box2D shape for a rebuild before the next step or query.
    void MarkShapeDirty() { dirty_ = true; }
    enum class Kind { Box, Circle };
    explicit Collider2D(Kind kind) : kind_(kind) {}

  private:
    friend class PhysicsWorld;
    friend class Physics2D;

    /// Half extents (box) or radius in x (circle), after the object's scale.
    vec2 ScaledSize() const;
    /// Whether the collider takes part: on, awake, and its body (if any) on.
    bool simulated() const;

    Kind kind_;
    bool isTrigger_ = false;
    vec2 offset_{0.0f};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
    uint32_t id_ = 0;  // creation order within its world: orders pairs and query results
    Rigidbody2D* attached_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* staticBody_ = nullptr;  // own static body when there is no Rigidbody2D
    // What the fixture was built from.
    vec2 builtCenter_{0.0f};
    float builtAngle_ = 0;
    vec2 builtSize_{0.0f};
    bool builtTrigger_ = false;
    uint64_t syncedVersion_ = ~0ull;
    bool dirty_ = true;
    bool forceRebuild_ = false;
    std::vector<uint64_t> pairKeys_;  // its live contact pairs
    float minExtent_ = 0;  // the shape's smallest half extent: how far it may move unswept

  protected:
    vec2 size_{1.0f};      // box size
    float radius_ = 0.5f;  // circle radius
};

}  // namespace platform
