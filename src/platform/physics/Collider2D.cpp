/*
 * Holds a collider's settings and answers geometry questions straight from its transform, while
 * PhysicsWorld makes and destroys the Box2D fixture. Awake registers with the scene's world;
 * setters that alter the shape only raise dirty_, which the world's next structural sync acts on.
 * ScaledSize feeds bounds, OverlapPoint and the fixture build, so all three agree on size.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {
// Box2D asserts on shapes with no area; a shape scaled to nothing stays a speck.
constexpr float kMinHalfExtent = 1e-3f;
constexpr float kMinRadius = 1e-4f;
}  // namespace

// RemoveCollider nulls world_, so after OnDestroy this does nothing.
Collider2D::~Collider2D() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::Awake() {
    if (!world_) gameObject().scene().Service<PhysicsWorld>().AddCollider(*this);
}

void Collider2D::OnEnable() {
    dirty_ = true;
}

void Collider2D::OnDisable() {
    if (world_) world_->ColliderLeaving(*this);
}

void Collider2D::OnDestroy() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    dirty_ = true;
}

void Collider2D::SetOffset(vec2 o) {
    offset_ = o;
    dirty_ = true;
}

// A live fixture takes the value without a rebuild, but Box2D keeps the old mixed friction in
// contacts that already exist.
void Collider2D::SetFriction(float f) {
    friction_ = std::max(f, 0.0f);
    if (fixture_) fixture_->SetFriction(friction_);
}

void Collider2D::SetBounciness(float b) {
    bounciness_ = std::max(b, 0.0f);
    if (fixture_) fixture_->SetRestitution(bounciness_);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

// attached_ is the body found by the last sync, not a fresh search of the parents.
bool Collider2D::simulated() const {
    return isActiveAndEnabled() && (!attached_ || attached_->isActiveAndEnabled());
}

vec2 Collider2D::ScaledSize() const {
    const vec3 s = transform().lossyScale();
    if (kind_ == Kind::Box) {
        return {std::max(0.5f * size_.x * std::abs(s.x), kMinHalfExtent),
                std::max(0.5f * size_.y * std::abs(s.y), kMinHalfExtent)};
    }
    const float r = std::max(radius_ * std::max(std::abs(s.x), std::abs(s.y)), kMinRadius);
    return {r, r};
}

Bounds Collider2D::bounds() const {
    const Transform& t = transform();
    Bounds b;
    b.center = vec2(t.TransformPoint(vec3(offset_, 0.0f)));
    const vec2 half = ScaledSize();
    if (kind_ == Kind::Circle) {
        b.extents = half;
        return b;
    }
    // Half extents (2, 1) turned 90 degrees give c = 0 and s = 1, so the box becomes (1, 2).
    const float a = glm::radians(t.eulerZ());
    const float c = std::abs(std::cos(a));
    const float s = std::abs(std::sin(a));
    b.extents = {c * half.x + s * half.y, s * half.x + c * half.y};
    return b;
}

bool Collider2D::OverlapPoint(vec2 point) const {
    if (!isActiveAndEnabled()) return false;
    const Transform& t = transform();
    const vec2 center(t.TransformPoint(vec3(offset_, 0.0f)));
    const vec2 half = ScaledSize();
    const vec2 d = point - center;
    if (kind_ == Kind::Circle) return glm::dot(d, d) <= half.x * half.x;
    // Turning the offset back by the object's angle lets an upright box test suffice.
    const float a = -glm::radians(t.eulerZ());
    const vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

}  // namespace platform
