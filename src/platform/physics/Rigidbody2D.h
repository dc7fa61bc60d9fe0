#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace platform {

class PhysicsWorld;
class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

/// A Box2D body that moves its object. Colliders on the object and on its children (down to
/// the next body) are part of it. Switched off, it leaves the world and every query.
class Rigidbody2D : public Component {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    /// Takes effect before the next step or query.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool on) {
        SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    /// Units per second.
    vec2 velocity() const;
    void SetVelocity(vec2 v);
    /// Degrees per second, counter-clockwise; always 0 while rotation is frozen.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);
    /// Multiplies Physics2D::gravity(); 0 (no gravity) unless set.
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float mass() const { return mass_; }
    void SetMass(float m);
    /// Linear and angular damping, per second.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    /// The body's world position and angle (degrees) as the physics world has it.
    vec2 position() const;
    float rotation() const;

    /// Moves the body to `p` during the next step (sweeping contacts on the way); the velocity
    /// it had is kept afterwards.
    void MovePosition(vec2 p);
    /// Turns the body to `degrees` during the next step.
    void MoveRotation(float degrees);
    /// Force in mass x units / s^2, applied over the next step; an impulse changes velocity now.
    void AddForce(vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;  // those attached to it
    size_t worldIndex_ = 0;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    vec2 velocity_{0.0f};        // used until the body exists
    float angularVelocity_ = 0;  // degrees per second, until the body exists
    vec2 pendingForce_{0.0f};
    vec2 pendingImpulse_{0.0f};
    float pendingTorque_ = 0;
    float pendingAngularImpulse_ = 0;
    bool hasPending_ = false;
    bool freezeRotation_ = false;
    float gravityScale_ = 0.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    std::optional<vec2> movePosition_;
    std::optional<float> moveRotation_;

    // Sync state, kept by the world.
    uint64_t syncedVersion_ = 0;
    vec2 lastPosition_{0.0f};
    float lastAngle_ = 0;  // radians
    bool typeDirty_ = false;
    bool massDirty_ = true;
    bool forceRefresh_ = false;  // left the world: drop Box2D's contacts before the next step
    bool sensorProxy_ = false;   // kinematic and only triggers: dynamic in Box2D
    // Per step.
    vec2 stepStart_{0.0f};
    float stepStartAngle_ = 0;
    vec2 savedVelocity_{0.0f};
    float savedAngularVelocity_ = 0;
    bool fast_ = false;        // moved far enough this step that its shapes need a sweep
    bool placed_ = false;      // put where it was told after the step
    float sweepDistance_ = 0;  // its smallest shape's half size
};

}  // namespace platform
