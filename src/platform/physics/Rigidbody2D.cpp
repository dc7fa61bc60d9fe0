/*
 * Holds a body's settings and passes them on to its Box2D body while one exists. Awake registers
 * with the scene's PhysicsWorld, enabling and disabling report to it, and both OnDestroy and the
 * destructor take the body out if `world_` is still set. Velocity, damping and gravity reach a
 * live body at once. Type and mass changes raise dirty flags, and MovePosition and MoveRotation
 * store a target, all left for the world to pick up.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {
b2Vec2 B2(vec2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::Awake() {
    if (!world_) gameObject().scene().Service<PhysicsWorld>().AddBody(*this);
}

void Rigidbody2D::OnEnable() {
    if (world_) world_->RefreshBodyTree(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->BodyLeaving(*this);
}

void Rigidbody2D::OnDestroy() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    // Saves the live velocity while the body still has its old type; the change itself waits
    // behind `typeDirty_`.
    velocity_ = velocity();
    bodyType_ = type;
    typeDirty_ = true;
    if (world_) world_->RefreshBodyTree(*this);
}

vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
    if (freezeRotation_) return 0.0f;
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a fixed-rotation body that is given a spin.
    angularVelocity_ = freezeRotation_ ? 0.0f : degreesPerSecond;
    // The field holds degrees and Box2D takes radians, so 180 goes in as about 3.14.
    if (body_) body_->SetAngularVelocity(glm::radians(angularVelocity_));
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    freezeRotation_ = on;
    // Setting the same value again would reset the mass for nothing.
    if (!body_ || body_->IsFixedRotation() == on) return;
    body_->SetFixedRotation(on);  // resets the mass: ours goes back on before the next step
    massDirty_ = true;
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    // A sensor proxy is dynamic in Box2D though kinematic here, so gravity and damping must not
    // reach it; the field still remembers the value.
    if (body_ && !sensorProxy_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetMass(float m) {
    // Zero or negative mass becomes 0.0001, which keeps the inverse mass finite.
    mass_ = std::max(m, 1e-4f);
    massDirty_ = true;
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = std::max(d, 0.0f);
    if (body_ && !sensorProxy_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    if (body_ && !sensorProxy_) body_->SetAngularDamping(angularDrag_);
}

vec2 Rigidbody2D::position() const {
    if (!body_) return vec2(transform().position());
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? glm::degrees(body_->GetAngle()) : transform().eulerZ();
}

void Rigidbody2D::MovePosition(vec2 p) {
    // A second call before the target is used replaces the first.
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    moveRotation_ = degrees;
}

void Rigidbody2D::AddForce(vec2 force, ForceMode2D mode) {
    // Only a dynamic body is moved by forces.
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    // With no enabled body the push joins a running sum: impulses (1, 0) and (2, 0) wait as (3,
    // 0). The `true` passed to Box2D wakes a sleeping body.
    const bool live = body_ && body_->IsEnabled();
    if (mode == ForceMode2D::Impulse) {
        if (live) {
            body_->ApplyLinearImpulseToCenter(B2(force), true);
        } else {
            pendingImpulse_ += force;
            hasPending_ = true;
        }
    } else if (live) {
        body_->ApplyForceToCenter(B2(force), true);
    } else {
        pendingForce_ += force;
        hasPending_ = true;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    // Same rules as AddForce, with separate sums for torque and angular impulse.
    if (bodyType_ != RigidbodyType2D::Dynamic) return;
    const bool live = body_ && body_->IsEnabled();
    if (mode == ForceMode2D::Impulse) {
        if (live) {
            body_->ApplyAngularImpulse(torque, true);
        } else {
            pendingAngularImpulse_ += torque;
            hasPending_ = true;
        }
    } else if (live) {
        body_->ApplyTorque(torque, true);
    } else {
        pendingTorque_ += torque;
        hasPending_ = true;
    }
}

}  // namespace platform
