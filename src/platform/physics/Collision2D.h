#pragma once

#include <array>

#include "platform/core/Math.h"

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// One point of a solid contact, in world space.
struct ContactPoint2D {
    vec2 point{0.0f};
    /// Unit normal pointing from the other collider towards the receiving one.
    vec2 normal{0.0f};
};

/// What a solid contact reports to each side. Pointers are valid for the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiving collider
    GameObject* gameObject = nullptr;     // the other collider's object
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, or null when static
    Rigidbody2D* otherRigidbody = nullptr;
    /// The receiving body's velocity minus the other's, in units per second; on enter, as
    /// they met (before the solver separated them).
    vec2 relativeVelocity{0.0f};
    /// From the other collider towards the receiving one; zero on exit.
    vec2 normal{0.0f};
    int contactCount = 0;  // 0 on exit
    std::array<ContactPoint2D, 2> contacts{};

    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace platform
